/*
 * Checks every help page named in kPages. Each must have a title ending in a full stop, and text
 * of at least four paragraphs separated by blank CR LF lines. Each paragraph must be longer than
 * 20 characters with no surrounding blanks, and the text may contain no bare CR or LF. A further
 * check requires the titles to be distinct. kPages feeds both the data rows and the distinctness
 * count.
 */
#include "shell/HelpPage.h"

#include <QSet>
#include <QtTest>

// The help pages feed both the help window and Guida.pdf; a broken page shows up in both.
class TestHelpPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPageHasTitleAndText_data();
    void everyPageHasTitleAndText();
    void titlesAreDistinct();
};

namespace {

// The row names come from this list. titlesAreDistinct compares the number of distinct titles with
// this list's size, so each page may appear only once here.
const QList<QPair<const char *, HelpPage>> kPages = {
    {"Generale", HelpPage::Generale},
    {"Clienti", HelpPage::Clienti},
    {"Fornitori", HelpPage::Fornitori},
    {"Magazzino", HelpPage::Magazzino},
    {"Inventario", HelpPage::Inventario},
    {"Preventivi", HelpPage::Preventivi},
    {"Scadenzario", HelpPage::Scadenzario},
    {"EsportaClienti", HelpPage::EsportaClienti},
    {"EsportaFornitori", HelpPage::EsportaFornitori},
    {"EsportaMagazzino", HelpPage::EsportaMagazzino},
    {"EsportaPreventivi", HelpPage::EsportaPreventivi},
    {"EsportaScadenzario", HelpPage::EsportaScadenzario},
    {"ScadenzeImminenti", HelpPage::ScadenzeImminenti},
    {"ScadenzeGiorniMesi", HelpPage::ScadenzeGiorniMesi},
};

} // namespace

void TestHelpPages::everyPageHasTitleAndText_data()
{
    QTest::addColumn<HelpPage>("page");
    for (const auto &[name, page] : kPages)
        QTest::newRow(name) << page;
}

void TestHelpPages::everyPageHasTitleAndText()
{
    QFETCH(HelpPage, page);
    QVERIFY(Help::title(page).endsWith(u'.'));
    const QString text = Help::text(page);
    // A blank line is a CR LF pair followed by another; for example "A\r\n\r\nB" splits into two
    // paragraphs.
    const QStringList paragraphs = text.split(QStringLiteral("\r\n\r\n"));
    QVERIFY2(paragraphs.size() >= 4, qPrintable(Help::title(page)));
    for (const QString &p : paragraphs) {
        QVERIFY2(p.trimmed().size() > 20, qPrintable(Help::title(page)));
        // A paragraph equal to its trimmed form has no leading or trailing whitespace. This also
        // catches three CR LF pairs in a row, which would leave "\r\n" at the start of a
        // paragraph.
        QCOMPARE(p, p.trimmed());
    }
    // Line ends are CR LF pairs only: a bare LF or CR would show as a stray break in the window.
    QString withoutPairs = text;
    // The pairs are removed first, so any CR or LF still present is a lone one.
    withoutPairs.remove(QStringLiteral("\r\n"));
    QVERIFY(!withoutPairs.contains(u'\n'));
    QVERIFY(!withoutPairs.contains(u'\r'));
}

void TestHelpPages::titlesAreDistinct()
{
    QSet<QString> titles;
    for (const auto &entry : kPages)
        titles.insert(Help::title(entry.second));
    // If two pages shared a title, the set would be smaller than the list.
    QCOMPARE(titles.size(), kPages.size());
}

QTEST_GUILESS_MAIN(TestHelpPages)
#include "tst_helppages.moc"
