// The quote window keeps every PDF it writes under Preventivi/<year>: the first one, nothing new
// for the same quote, a revision for a changed one, and a warning, never a success, when the
// copy cannot be kept.
#include "../reports/PdfText.h"
#include "QuoteWindowKit.h"
#include "services/cardprint/CardPrintCommands.h"

#include <QDir>
#include <QPushButton>
#include <QtTest>

using namespace QuoteWindowKit;

namespace {

const QString kKeptFailure = QString::fromUtf8("Attenzione: il file Preventivo.pdf \u00E8 stato creato, ma "
                                               "non \u00E8 stato possibile conservarne una copia "
                                               "nella cartella Preventivi.\r\n\r\n");

// Presses "Crea PDF" in the PDF dialog, answers the success question with No when one comes,
// and tells whether the dialog is still open.
bool createPdf(Fixture &f, bool expectQuestion = true)
{
    bool open = false;
    withNextModal([&] { f.click(QStringLiteral("cmdPDF")); },
                  [&](QDialog *d) {
                      if (expectQuestion)
                          f.messages().answerNext(false);
                      WindowTestKit::find<QPushButton>(d, QStringLiteral("btnStampa"))->click();
                      open = d->isVisible();
                      if (open)
                          d->reject();
                  });
    return open;
}

QStringList kept(const Fixture &f)
{
    return QDir(f.folder.file(QStringLiteral("Preventivi/2024"))).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class TestKeptQuotePdfWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useProgramLook(); }
    void everyPdfIsKeptForItsQuote();
    void copyThatCannotBeKeptIsNoSuccess();
};

void TestKeptQuotePdfWindow::everyPdfIsKeptForItsQuote()
{
    Fixture f;
    type(f.edit(QStringLiteral("txtCliente")), QStringLiteral("Rossi Mario"));
    type(f.edit(QStringLiteral("txtNumFatt")), QStringLiteral("12/2024"));
    createPdf(f); // No to opening it keeps the dialog open
    const QString first = QStringLiteral("Preventivo_2024_12-2024.pdf");
    QCOMPARE(kept(f), QStringList{first});
    const QString firstPath = f.folder.file(QStringLiteral("Preventivi/2024/") + first);
    QVERIFY(PdfText::text(firstPath).contains(QStringLiteral("Rossi Mario")));
    const QByteArray firstBytes = f.folder.read(QStringLiteral("Preventivi/2024/") + first);

    // The same quote again, a second later: nothing new is kept.
    QTest::qWait(1100);
    createPdf(f); // No to opening it keeps the dialog open
    QCOMPARE(kept(f), QStringList{first});

    // A changed quote: Preventivo.pdf is replaced, the sent one stays and the new one is a revision.
    f.edit(QStringLiteral("txtCliente"))->setText(QStringLiteral("Rossi Mario Srl"));
    createPdf(f); // No to opening it keeps the dialog open
    QCOMPARE(kept(f), (QStringList{first, QStringLiteral("Preventivo_2024_12-2024_rev2.pdf")}));
    QCOMPARE(f.folder.read(QStringLiteral("Preventivi/2024/") + first), firstBytes);
    QVERIFY(PdfText::text(f.folder.file(QStringLiteral("Preventivi/2024/Preventivo_2024_12-2024_rev2.pdf")))
                .contains(QStringLiteral("Rossi Mario Srl")));
    QVERIFY(PdfText::text(f.folder.file(QStringLiteral("Preventivo.pdf")))
                .contains(QStringLiteral("Rossi Mario Srl")));
    QVERIFY(f.messages().shown.isEmpty());
    QCOMPARE(f.messages().questions.size(), 3); // each one a success
}

void TestKeptQuotePdfWindow::copyThatCannotBeKeptIsNoSuccess()
{
    Fixture f;
    type(f.edit(QStringLiteral("txtNumFatt")), QStringLiteral("7"));
    f.folder.write(QStringLiteral("Preventivi"), "a file where the folder goes");
    QVERIFY(createPdf(f, false)); // no answer scripted: a success question would abort
    QVERIFY(f.messages().questions.isEmpty());
    QCOMPARE(f.messages().shown.size(), 1);
    QCOMPARE(f.messages().shown.first().kind, MessageKind::Warning);
    QVERIFY2(f.messages().lastText().startsWith(kKeptFailure), qPrintable(f.messages().lastText()));
    QVERIFY(f.messages().lastText().contains(QStringLiteral("non è una cartella")));
    QCOMPARE(f.folder.read(QStringLiteral("Preventivi")), QByteArray("a file where the folder goes"));
}

QTEST_MAIN(TestKeptQuotePdfWindow)
#include "tst_keptquotepdf_window.moc"
