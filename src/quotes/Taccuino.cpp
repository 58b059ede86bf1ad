/*
 * Reads and writes the issuer data and numbering settings of Taccuino.ini through IniFile.
 * issuerEntries maps each Issuer index to its key and to the quote-window control that shows it.
 * The reads report an unreadable file through read and why. The writes load the file first, so any
 * key they do not write keeps its value.
 */
#include "Taccuino.h"

#include "core/IniFile.h"
#include "core/TextField.h"

namespace Taccuino {
namespace {

const QString kIssuerSection = QStringLiteral("Ditta Emittente");
const QString kNumberingSection = QStringLiteral("Numerazione Preventivi");

// One line per value: a line break inside a text must not open a new key in the file.
QString valueText(const QString &text)
{
    // Trims the text, then replaces each CR and LF with a space, so "a\r\nb" becomes "a  b" with
    // two spaces.
    QString t = TextField::trim(text);
    for (QChar &c : t) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return t;
}

} // namespace

const std::array<IssuerEntry, IssuerCount> &issuerEntries()
{
    // The order must follow the Issuer enum, because entries are looked up by its values. The
    // array is built once, on the first call.
    static const std::array<IssuerEntry, IssuerCount> entries = {{
        {QStringLiteral("Nome"), QStringLiteral("txtDitta")},
        {QStringLiteral("Indirizzo"), QStringLiteral("txtViaDitta")},
        {QStringLiteral("CAP"), QStringLiteral("txtCapDitta")},
        {QStringLiteral("Comune"), QStringLiteral("txtCittaDitta")},
        {QStringLiteral("Provincia"), QStringLiteral("txtProvDitta")},
        {QStringLiteral("Partita IVA"), QStringLiteral("txtIvaDitta")},
        {QStringLiteral("Codice Fiscale"), QStringLiteral("txtCodFiscDitta")},
        {QStringLiteral("Campo Libero 1"), QStringLiteral("txtLibero01")},
        {QStringLiteral("Campo Libero 2"), QStringLiteral("txtLibero02")},
        {QStringLiteral("Pagamento"), QStringLiteral("txtPagamento")},
        {QStringLiteral("Banca Appoggio"), QStringLiteral("txtBanca")},
        {QStringLiteral("Iban"), QStringLiteral("txtIban")},
        {QStringLiteral("Aliquota Iva"), QStringLiteral("txtPercIva")},
    }};
    return entries;
}

IssuerData readIssuer(const QString &path)
{
    IssuerData issuer;
    IniFile ini;
    // On failure the texts stay default-empty and why holds the reason.
    if (!ini.load(path, &issuer.why)) {
        issuer.read = false;
        return issuer;
    }
    for (int i = 0; i < IssuerCount; ++i)
        issuer.texts[size_t(i)] = ini.value(kIssuerSection, issuerEntries()[size_t(i)].key);
    return issuer;
}

bool writeIssuer(const QString &path, const IssuerTexts &texts, IssuerKeys keys)
{
    IniFile ini;
    // When the load fails nothing is written, so the file is left as it was.
    if (!ini.load(path))
        return false;
    for (int i = 0; i < IssuerCount; ++i) {
        // Only the keys whose bits are set are written.
        if (keys.test(size_t(i)))
            ini.setValue(kIssuerSection, issuerEntries()[size_t(i)].key, valueText(texts[size_t(i)]));
    }
    return ini.save(path);
}

Numbering readNumbering(const QString &path)
{
    Numbering numbering;
    IniFile ini;
    if (!ini.load(path, &numbering.why)) {
        numbering.read = false;
        return numbering;
    }
    numbering.inizio = ini.value(kNumberingSection, QStringLiteral("Inizio"));
    numbering.annoSolare = ini.value(kNumberingSection, QStringLiteral("Indicazione Anno Solare"));
    return numbering;
}

bool writeInizio(const QString &path, const QString &inizio)
{
    // Only Inizio is written, trimmed and kept on one line.
    return IniFile::write(path, kNumberingSection, QStringLiteral("Inizio"), valueText(inizio));
}

} // namespace Taccuino
