// The help pages: the same texts feed the help window and the printed guide (Guida.pdf). The
// prose lives in assets/help, one UTF-8 file a page with its paragraphs separated by a blank line,
// compiled in as a resource; QtCore only, so the guide's build tool reads them without the windows.
#include "HelpPage.h"

#include <QFile>

namespace {

QString fileOf(HelpPage page)
{
    switch (page) {
    case HelpPage::Generale:
        return QStringLiteral("generale");
    case HelpPage::Clienti:
        return QStringLiteral("clienti");
    case HelpPage::Fornitori:
        return QStringLiteral("fornitori");
    case HelpPage::Magazzino:
        return QStringLiteral("magazzino");
    case HelpPage::Inventario:
        return QStringLiteral("inventario");
    case HelpPage::Preventivi:
        return QStringLiteral("preventivi");
    case HelpPage::Scadenzario:
        return QStringLiteral("scadenzario");
    case HelpPage::EsportaClienti:
        return QStringLiteral("esporta-clienti");
    case HelpPage::EsportaFornitori:
        return QStringLiteral("esporta-fornitori");
    case HelpPage::EsportaMagazzino:
        return QStringLiteral("esporta-magazzino");
    case HelpPage::EsportaPreventivi:
        return QStringLiteral("esporta-preventivi");
    case HelpPage::EsportaScadenzario:
        return QStringLiteral("esporta-scadenzario");
    case HelpPage::ScadenzeImminenti:
    case HelpPage::ScadenzeGiorniMesi:
        return QStringLiteral("elenchi-scadenze");
    }
    return {};
}

} // namespace

namespace Help {

QString title(HelpPage page)
{
    switch (page) {
    case HelpPage::Generale:
        return QStringLiteral("Uno sguardo a Quadrivo.");
    case HelpPage::Clienti:
        return QStringLiteral("Applicazione Anagrafica Clienti.");
    case HelpPage::Fornitori:
        return QStringLiteral("Applicazione Anagrafica Fornitori.");
    case HelpPage::Magazzino:
        return QStringLiteral("Applicazione Magazzino Prodotti e Servizi.");
    case HelpPage::Inventario:
        return QStringLiteral("Applicazione Inventario Merce.");
    case HelpPage::Preventivi:
        return QStringLiteral("Applicazione Emissione Preventivi.");
    case HelpPage::Scadenzario:
        return QStringLiteral("Applicazione Scadenzario e appuntamenti.");
    case HelpPage::EsportaClienti:
        return QStringLiteral("Esportazione archivio clienti in Microsoft Excel.");
    case HelpPage::EsportaFornitori:
        return QStringLiteral("Esportazione archivio fornitori in Microsoft Excel.");
    case HelpPage::EsportaMagazzino:
        return QStringLiteral("Esportazione archivio beni e servizi in Microsoft Excel.");
    case HelpPage::EsportaPreventivi:
        return QStringLiteral("Esportazione archivio preventivi in Microsoft Excel.");
    case HelpPage::EsportaScadenzario:
        return QStringLiteral("Esportazione Scadenzario e appuntamenti in Microsoft Excel.");
    case HelpPage::ScadenzeImminenti:
        return QStringLiteral("Visualizzazione scadenze o appuntamenti.");
    case HelpPage::ScadenzeGiorniMesi:
        return QStringLiteral("Visualizzazione scadenze e appuntamenti.");
    }
    return {};
}

QString text(HelpPage page)
{
    QFile file(QStringLiteral(":/help/%1.txt").arg(fileOf(page)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The window and the guide split paragraphs at CR LF pairs, as the rest of the program's texts.
    QString text = QString::fromUtf8(file.readAll()).trimmed();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(QStringLiteral("\n\n"), QStringLiteral("\r\n\r\n"));
}

} // namespace Help
