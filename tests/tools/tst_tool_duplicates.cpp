// quadrivo-tool duplicates as a shell runs it: exactly the planted groups of a folder, nothing for
// a folder without repeats, and the errors.
#include "RecordBytes.h"
#include "TestFolder.h"
#include "ToolRun.h"
#include "core/Record.h"
#include "customers/ClientiRecord.h"
#include "deadlines/ScadenzarioRecord.h"
#include "quotes/PreventiviRecord.h"
#include "suppliers/FornitoriRecord.h"
#include "warehouse/MagazzinoRecord.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using Texts = QList<QPair<int, QString>>;

namespace {

// One line per group: "identifier text: archive pos name, ...".
QStringList groups(const ToolRun &run)
{
    // Flattens each JSON line into one text, so the whole output compares against a single list; a
    // line that is not JSON stops the test and shows the line.
    QStringList out;
    for (const QByteArray &line : run.lines) {
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(line, &error).object();
        if (error.error != QJsonParseError::NoError)
            qFatal("not JSON: %s", line.constData());
        QStringList members;
        for (const QJsonValue &m : o.value(QStringLiteral("records")).toArray()) {
            const QJsonObject r = m.toObject();
            members << QStringLiteral("%1 %2 %3")
                           .arg(r.value(QStringLiteral("archive")).toString())
                           .arg(r.value(QStringLiteral("pos")).toInt())
                           .arg(r.value(QStringLiteral("name")).toString());
        }
        // Members keep the order the tool prints them in, joined with ", " after "identifier
        // text:".
        out << QStringLiteral("%1 %2: %3")
                   .arg(o.value(QStringLiteral("identifier")).toString(),
                        o.value(QStringLiteral("text")).toString(), members.join(QStringLiteral(", ")));
    }
    return out;
}

} // namespace

class TestToolDuplicates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Plants exactly four repeats across the archives; every other value either appears once or
    // lives in a file the tool does not look at.
    void listsThePlantedGroups()
    {
        TestFolder folder;
        using namespace Clienti;
        // The third customer's codice fiscale differs from the first only in case and a leading
        // space, yet the two are grouped under the upper-case text, so values are compared after
        // that normalising.
        folder.write(
            QStringLiteral("Clienti.pro"),
            record(layout(), {{Cognome, "Rossi"},
                              {Nome, "Mario"},
                              {CodFisc, "RSSMRA85T10A562S"},
                              {Iban, "DE89370400440532013000"}}) +
                record(layout(), {{Cognome, "Bianchi"}, {Nome, "Anna"}, {PartitaIva, "01234567890"}}) +
                record(layout(),
                       {{Cognome, "Verdi"}, {Nome, "\u00C8va \"la\""}, {CodFisc, " rssmra85t10A562s"}}) +
                record(layout(), {{Cognome, "Neri"}, {Nome, "Ugo"}}) +
                record(layout(), {{Cognome, "Gialli"}}));
        // The second supplier's IBAN, lower case and spaced, matches the first customer's; the
        // first supplier appears only under partitaIva, even though its CodFisc holds the same
        // digits.
        folder.write(QStringLiteral("Fornitori.pro"),
                     record(Fornitori::layout(), {{Fornitori::Ditta, "Rossi Srl"},
                                                  {Fornitori::PartitaIva, "01234567890"},
                                                  {Fornitori::CodFisc, "01234567890"}}) +
                         record(Fornitori::layout(), {{Fornitori::Ditta, "Banca"},
                                                      {Fornitori::Iban, "de89 3704 0044 0532 0130 00"}}));
        using namespace Preventivi;
        // Number 1 repeats inside 2024.pre at positions 1 and 3 and forms a group; 2025.pre reuses
        // both numbers of 2024, and the expected groups show no repeat across the two years.
        folder.write(QStringLiteral("2024.pre"),
                     record(Preventivi::layout(), {{txtNumFatt, "1"}, {txtCliente, "Rossi Mario"}}) +
                         record(Preventivi::layout(), {{txtNumFatt, "2"}, {txtCliente, "Neri Ugo"}}) +
                         record(Preventivi::layout(), {{txtNumFatt, "1"}, {txtCliente, "Verdi Eva"}}));
        folder.write(QStringLiteral("2025.pre"),
                     record(Preventivi::layout(), {{txtNumFatt, "1"}, {txtCliente, "Rossi Mario"}}) +
                         record(Preventivi::layout(), {{txtNumFatt, "2"}, {txtCliente, "Neri Ugo"}}));
        // Archives without identifiers and other files are not looked at.
        folder.write(QStringLiteral("Magazzino.pro"),
                     record(Magazzino::layout(), {{Magazzino::Codice, "A"}}) +
                         record(Magazzino::layout(), {{Magazzino::Codice, "A"}}));
        // A year file of two all-zero records, a warehouse archive repeating a code and a text
        // file are present but must add no group.
        folder.write(QStringLiteral("2024.sca"), QByteArray(Scadenzario::layout().recordSize() * 2, '\0'));
        folder.write(QStringLiteral("Note.txt"), "1\n1\n");

        const ToolRun run = runTool({QStringLiteral("duplicates"), folder.path()});
        // Standard error stays empty and status 1 means repeats were found; a folder with none
        // gives status 0.
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 1);
        QCOMPARE(
            groups(run),
            (QStringList{
                "codFisc RSSMRA85T10A562S: Clienti.pro 1 Rossi Mario, Clienti.pro 3 Verdi \u00C8va \"la\"",
                "iban DE89370400440532013000: Clienti.pro 1 Rossi Mario, Fornitori.pro 2 Banca",
                "partitaIva 01234567890: Clienti.pro 2 Bianchi Anna, Fornitori.pro 1 Rossi Srl",
                "numero 1: 2024.pre 1 Rossi Mario, 2024.pre 3 Verdi Eva"}));
    }

    void nothingRepeatedListsNothing()
    {
        TestFolder folder;
        folder.write(QStringLiteral("Clienti.pro"),
                     record(Clienti::layout(), {{Clienti::Cognome, "Rossi"}, {Clienti::CodFisc, "A"}}) +
                         record(Clienti::layout(), {{Clienti::Cognome, "Neri"}, {Clienti::CodFisc, "B"}}));
        const ToolRun run = runTool({QStringLiteral("duplicates"), folder.path()});
        // Status 0 with empty output is what a folder without repeats yields.
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QByteArray());
        // Nothing was created in the folder.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Clienti.pro")});
    }

    // Each misuse gives status 2: no folder given, a path that is no folder, and an archive that
    // cannot be read.
    void errors()
    {
        TestFolder folder;
        ToolRun run = runTool({QStringLiteral("duplicates")});
        QCOMPARE(run.status, 2);
        QVERIFY(run.err.contains("usage"));

        run = runTool({QStringLiteral("duplicates"), folder.file(QStringLiteral("missing"))});
        QCOMPARE(run.status, 2);
        QVERIFY(run.err.contains("not a folder"));

        // An archive that cannot be read is an error, never "no repeats".
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Fornitori.pro")));
        // A folder standing under an archive's name makes it unreadable, and the whole run must
        // fail with no groups printed.
        run = runTool({QStringLiteral("duplicates"), folder.path()});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QVERIFY(run.err.contains("cannot read"));
    }
};

QTEST_GUILESS_MAIN(TestToolDuplicates)
#include "tst_tool_duplicates.moc"
