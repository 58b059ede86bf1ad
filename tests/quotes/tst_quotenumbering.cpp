/*
 * Checks how quote numbers are proposed and how the settings file that feeds them is read and
 * written. The propose cases pass a start text, a year flag, a count of stored quotes and the year
 * 2024 to QuoteNumbering::propose, which returns a number or no value; one case adds a predicate
 * telling which numbers are already used. The Taccuino cases write the issuer and numbering
 * sections of one settings file in a TestFolder, then check both the raw bytes, with CRLF line
 * ends and a single-byte ì, and the values read back. The last cases make the file missing, a
 * folder or unreadable, and expect reads to report it and writes to refuse.
 */
#include "TestFolder.h"
#include "UnreadableFile.h"
#include "quotes/QuoteNumbering.h"
#include "quotes/Taccuino.h"

#include <QDir>
#include <QtTest>

// QTest runs each private slot as a test; a slot ending in _data fills the rows that the slot of
// the same name fetches with QFETCH.
class TestQuoteNumbering : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void propose_data();
    void propose();
    void proposalSkipsUsedNumbers_data();
    void proposalSkipsUsedNumbers();
    void startWindow_data();
    void startWindow();
    void issuerRoundTrip();
    void clearedIssuerKeepsTheRest();
    void numberingReadFromHandEditedFile();
    void unreadableFileIsLeftAlone();
    void unreadableFileIsToldFromAMissingOne_data();
    void unreadableFileIsToldFromAMissingOne();
    void chosenIssuerKeysAloneAreWritten();
};

void TestQuoteNumbering::propose_data()
{
    // clang-format off
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("annoSolare");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("number");
    // The proposal is the start plus the count, with an empty start counting as 1: no start and 3
    // quotes give 4, start 50 and 3 quotes give 53, and start 0 with none stored gives 0.
    QTest::newRow("empty year, no settings") << "" << "" << qint64(0) << true << "1";
    QTest::newRow("after one save") << "" << "" << qint64(1) << true << "2";
    QTest::newRow("start 50 with 3 quotes") << "50" << "" << qint64(3) << true << "53";
    QTest::newRow("start 0 accepted") << "0" << "" << qint64(0) << true << "0";
    // Only the flag "Sì", after its blanks are trimmed, appends "/" and the year; other spellings
    // of it leave the number bare.
    QTest::newRow("year appended") << "" << "S\u00EC" << qint64(3) << true << "4/2024";
    QTest::newRow("year flag read without blanks") << "1" << " S\u00EC " << qint64(3) << true << "4/2024";
    QTest::newRow("si is not S\u00EC") << "" << "si" << qint64(3) << true << "4";
    QTest::newRow("SI is not S\u00EC") << "" << "SI" << qint64(3) << true << "4";
    QTest::newRow("Si is not S\u00EC") << "" << "Si" << qint64(3) << true << "4";
    QTest::newRow("start with blanks") << " 7 " << "" << qint64(2) << true << "9";
    // A start that is not a whole number, has letters, or is larger than a 32-bit integer holds
    // gives no proposal at all, whatever the year flag says.
    QTest::newRow("start not whole") << "1,5" << "" << qint64(0) << false << "";
    QTest::newRow("start letters") << "abc" << "S\u00EC" << qint64(0) << false << "";
    QTest::newRow("start beyond an integer") << "99999999999" << "" << qint64(0) << false << "";
    // clang-format on
}

void TestQuoteNumbering::propose()
{
    QFETCH(QString, inizio);
    QFETCH(QString, annoSolare);
    QFETCH(qint64, count);
    QFETCH(bool, ok);
    QFETCH(QString, number);
    // The year is passed in, so the expected texts do not depend on the clock.
    const std::optional<QString> proposed = QuoteNumbering::propose(inizio, annoSolare, count, 2024);
    QCOMPARE(proposed.has_value(), ok);
    // The value is dereferenced only when a proposal is expected, so an empty optional is never
    // read.
    if (ok)
        QCOMPARE(*proposed, number);
}

void TestQuoteNumbering::proposalSkipsUsedNumbers_data()
{
    // clang-format off
    QTest::addColumn<QString>("annoSolare");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QStringList>("used");
    QTest::addColumn<QString>("number");
    // Each row starts at the count plus one and steps past every candidate the predicate reports
    // as used: with 1, 2, 5 and 4 stored, 5 is taken, so 6 comes next; with 4, 5 and 6 used after
    // 3 quotes, 7.
    QTest::newRow("no clash: as always") << "" << qint64(4) << QStringList{"1", "2", "3", "4"} << "5";
    QTest::newRow("5 typed by hand") << "" << qint64(4) << QStringList{"1", "2", "5", "4"} << "6";
    QTest::newRow("a run of used numbers") << "" << qint64(3) << QStringList{"4", "5", "6"} << "7";
    QTest::newRow("with the year") << "S\u00EC" << qint64(2) << QStringList{"3/2024", "1/2024"} << "4/2024";
    // The predicate gets the full candidate text, year included, so a bare "3" does not block
    // "3/2024".
    QTest::newRow("the number without the year is no clash") << "S\u00EC" << qint64(2) << QStringList{"3", "1/2024"}
                                                              << "3/2024";
    // clang-format on
}

void TestQuoteNumbering::proposalSkipsUsedNumbers()
{
    QFETCH(QString, annoSolare);
    QFETCH(qint64, count);
    QFETCH(QStringList, used);
    QFETCH(QString, number);
    const std::optional<QString> proposed = QuoteNumbering::propose(
        QString(), annoSolare, count, 2024, [&](const QString &n) { return used.contains(n); });
    QVERIFY(proposed.has_value());
    QCOMPARE(*proposed, number);
}

void TestQuoteNumbering::startWindow_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("left");
    // shownStart gives the text for the field, where only an empty start becomes "1"; leaveStart
    // gives the value kept, dropping leading zeros and turning letters into "1", while "0" stays.
    QTest::newRow("leading zeros") << "007" << "007" << "7";
    QTest::newRow("empty") << "" << "1" << "1";
    QTest::newRow("zero stays") << "0" << "0" << "0";
    QTest::newRow("letters") << "ab" << "ab" << "1";
    // clang-format on
}

void TestQuoteNumbering::startWindow()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, left);
    QCOMPARE(QuoteNumbering::shownStart(text), shown);
    QCOMPARE(QuoteNumbering::leaveStart(text), left);
}

void TestQuoteNumbering::issuerRoundTrip()
{
    TestFolder folder;
    const QString ini = folder.file(Taccuino::fileName());
    // A missing file reads as all empty texts, and the read does not create it.
    for (const QString &text : Taccuino::readIssuer(ini).texts)
        QCOMPARE(text, QString());
    QVERIFY(!folder.exists(Taccuino::fileName()));

    Taccuino::IssuerTexts texts;
    // Every field gets its own index text, so a key written under the wrong name shows in the
    // bytes; three fields are then overwritten with blanks, an accented letter and a line break.
    for (int i = 0; i < Taccuino::IssuerCount; ++i)
        texts[size_t(i)] = QStringLiteral("v%1").arg(i);
    texts[Taccuino::Nome] = QStringLiteral("  Rossi S.r.l.  ");
    texts[Taccuino::Comune] = QStringLiteral("Forl\u00EC");
    texts[Taccuino::CampoLibero1] = QStringLiteral("riga uno\r\nCAP=00000");
    QVERIFY(Taccuino::writeIssuer(ini, texts));

    const QByteArray bytes = folder.read(Taccuino::fileName());
    // Keys come out in field order under the section header, each ending in CRLF, with the blanks
    // around the name dropped.
    QVERIFY(bytes.startsWith("[Ditta Emittente]\r\nNome=Rossi S.r.l.\r\nIndirizzo=v1\r\nCAP=v2\r\n"));
    // The ì is stored as the single byte 0xEC.
    QVERIFY(bytes.contains("Comune=Forl\xEC\r\n"));
    QVERIFY(bytes.endsWith("Aliquota Iva=v12\r\n"));

    const Taccuino::IssuerTexts back = Taccuino::readIssuer(ini).texts;
    QCOMPARE(back[Taccuino::Nome], QStringLiteral("Rossi S.r.l."));
    QCOMPARE(back[Taccuino::Comune], QStringLiteral("Forl\u00EC"));
    // A line break typed into a field must not plant a key of its own.
    QCOMPARE(back[Taccuino::CampoLibero1], QStringLiteral("riga uno  CAP=00000"));
    // Each of the typed CR and LF became one space, and the real CAP key still holds v2.
    QCOMPARE(back[Taccuino::CAP], QStringLiteral("v2"));
    QCOMPARE(back[Taccuino::AliquotaIva], QStringLiteral("v12"));
}

void TestQuoteNumbering::clearedIssuerKeepsTheRest()
{
    TestFolder folder;
    // The file holds only some issuer keys plus a numbering section, which the issuer write must
    // carry over.
    folder.write(Taccuino::fileName(),
                 "[Ditta Emittente]\r\nNome=Rossi\r\nPagamento=Bonifico\r\nIban=IT60X\r\n"
                 "Aliquota Iva=22\r\n\r\n[Numerazione Preventivi]\r\nInizio=50\r\n");
    const QString ini = folder.file(Taccuino::fileName());
    Taccuino::IssuerTexts texts = Taccuino::readIssuer(ini).texts;
    QCOMPARE(texts[Taccuino::Pagamento], QStringLiteral("Bonifico"));
    // Clears the fields from Nome to CampoLibero2 in enum order; Pagamento, Iban and AliquotaIva
    // lie outside that range, since they keep their values below.
    for (int i = Taccuino::Nome; i <= Taccuino::CampoLibero2; ++i)
        texts[size_t(i)].clear();
    QVERIFY(Taccuino::writeIssuer(ini, texts));

    const QByteArray bytes = folder.read(Taccuino::fileName());
    // Every issuer key is still written, empty or not, each at the start of a line.
    for (const auto &entry : Taccuino::issuerEntries())
        QVERIFY2(bytes.contains("\r\n" + entry.key.toLatin1() + '='), qPrintable(entry.key));
    QVERIFY(bytes.contains("\r\nNome=\r\n"));
    QVERIFY(bytes.contains("\r\nCampo Libero 2=\r\n"));
    const Taccuino::IssuerTexts back = Taccuino::readIssuer(ini).texts;
    QCOMPARE(back[Taccuino::Nome], QString());
    QCOMPARE(back[Taccuino::Pagamento], QStringLiteral("Bonifico"));
    QCOMPARE(back[Taccuino::Iban], QStringLiteral("IT60X"));
    QCOMPARE(back[Taccuino::AliquotaIva], QStringLiteral("22"));
    // The numbering section survives the rewrite of the issuer section.
    QCOMPARE(Taccuino::readNumbering(ini).inizio, QStringLiteral("50"));
}

void TestQuoteNumbering::numberingReadFromHandEditedFile()
{
    TestFolder folder;
    const QString ini = folder.file(Taccuino::fileName());
    // A hand-edited file with lower-case section and key names, LF line ends and a single-byte ì:
    // reading matches names regardless of case, and writing the start keeps the year flag.
    folder.write(Taccuino::fileName(), "[numerazione preventivi]\nindicazione anno solare=S\xEC\n");
    QVERIFY(Taccuino::writeInizio(ini, QStringLiteral("50")));
    const Taccuino::Numbering n = Taccuino::readNumbering(ini);
    QCOMPARE(n.inizio, QStringLiteral("50"));
    QCOMPARE(n.annoSolare, QStringLiteral("S\u00EC"));
    // Start 50 plus 3 quotes gives 53, and the flag adds the year.
    QCOMPARE(QuoteNumbering::propose(n.inizio, n.annoSolare, 3, 2024), QStringLiteral("53/2024"));
}

void TestQuoteNumbering::unreadableFileIsLeftAlone()
{
    TestFolder folder;
    // A folder where the settings file should be: it reads as empty and is never replaced.
    QVERIFY(QDir(folder.path()).mkdir(Taccuino::fileName()));
    const QString ini = folder.file(Taccuino::fileName());
    QCOMPARE(Taccuino::readNumbering(ini).inizio, QString());
    // Both writes refuse, and the folder is still there afterwards.
    QVERIFY(!Taccuino::writeIssuer(ini, Taccuino::IssuerTexts()));
    QVERIFY(!Taccuino::writeInizio(ini, QStringLiteral("5")));
    QVERIFY(QFileInfo(ini).isDir());
}

void TestQuoteNumbering::unreadableFileIsToldFromAMissingOne_data()
{
    // One row per cause, in a column named cause.
    UnreadableFile::addRows();
}

void TestQuoteNumbering::unreadableFileIsToldFromAMissingOne()
{
    QFETCH(UnreadableFile::Cause, cause);
    TestFolder folder;
    const QString ini = folder.file(Taccuino::fileName());
    // Missing: a first use, read as empty without a word.
    QVERIFY(Taccuino::readIssuer(ini).read);
    QVERIFY(Taccuino::readIssuer(ini).why.isEmpty());
    QVERIFY(Taccuino::readNumbering(ini).read);

    const QByteArray stored = "[Ditta Emittente]\r\nNome=Rossi\r\n[Numerazione Preventivi]\r\nInizio=50\r\n";
    // The Folder cause puts a directory at the path itself, so no file is written first.
    if (cause != UnreadableFile::Cause::Folder)
        folder.write(Taccuino::fileName(), stored);
    Taccuino::IssuerData issuer;
    Taccuino::Numbering numbering;
    bool issuerWritten = true;
    bool inizioWritten = true;
    {
        // Every read and write runs while the scope is alive; the checks and the byte comparison
        // come after the block closes.
        UnreadableFile::Scope unreadable(cause, ini);
        issuer = Taccuino::readIssuer(ini);
        numbering = Taccuino::readNumbering(ini);
        // Writes back the empty texts of the failed read, which must not wipe the stored issuer
        // data.
        issuerWritten = Taccuino::writeIssuer(ini, issuer.texts);
        inizioWritten = Taccuino::writeInizio(ini, QStringLiteral("1"));
    }
    QVERIFY(!issuer.read);
    // The read's reason is the text the helper gives for the cause.
    QCOMPARE(issuer.why, UnreadableFile::reason(cause));
    for (const QString &text : issuer.texts)
        QCOMPARE(text, QString());
    QVERIFY(!numbering.read);
    QCOMPARE(numbering.why, UnreadableFile::reason(cause));
    QCOMPARE(numbering.inizio, QString());
    // Neither the empty issuer data nor a start of 1 goes over what could not be read.
    QVERIFY(!issuerWritten);
    QVERIFY(!inizioWritten);
    if (cause == UnreadableFile::Cause::Folder)
        QVERIFY(QFileInfo(ini).isDir());
    else
        QCOMPARE(folder.read(Taccuino::fileName()), stored);
}

void TestQuoteNumbering::chosenIssuerKeysAloneAreWritten()
{
    TestFolder folder;
    const QString ini = folder.file(Taccuino::fileName());
    // Iban and Aliquota Iva are stored, Comune is not.
    const QByteArray stored = "[Ditta Emittente]\r\nNome=Rossi\r\nIban=IT60X\r\nAliquota Iva=22\r\n\r\n"
                              "[Numerazione Preventivi]\r\nInizio=50\r\n";
    folder.write(Taccuino::fileName(), stored);
    Taccuino::IssuerTexts texts;
    texts[Taccuino::Nome] = QStringLiteral(" Verdi ");
    texts[Taccuino::Comune] = QStringLiteral("Forl\u00EC");
    Taccuino::IssuerKeys keys;
    // set returns the key set itself, so the calls chain; only Nome and Comune are chosen.
    keys.set(Taccuino::Nome).set(Taccuino::Comune);
    // Nome is written trimmed in its place; Comune goes after the last issuer key and before the
    // blank line that separates the sections.
    QVERIFY(Taccuino::writeIssuer(ini, texts, keys));
    // The keys not chosen stay as they were, empty texts or not; a new key joins its section.
    QCOMPARE(
        folder.read(Taccuino::fileName()),
        QByteArray("[Ditta Emittente]\r\nNome=Verdi\r\nIban=IT60X\r\nAliquota Iva=22\r\nComune=Forl\xEC\r\n"
                   "\r\n[Numerazione Preventivi]\r\nInizio=50\r\n"));
}

// QTEST_APPLESS_MAIN creates no QApplication, and these tests use no widgets.
QTEST_APPLESS_MAIN(TestQuoteNumbering)
#include "tst_quotenumbering.moc"
