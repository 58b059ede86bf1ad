// Two copies of the program writing electronic invoices from one folder at the same moment: each
// invoice gets its own number and transmission number, and its own file.

#include "EInvoiceKit.h"
#include "Harness.h"
#include "core/IniFile.h"
#include "einvoice/EInvoiceStore.h"

#include <QDateTime>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

// Two helper processes write invoices from one quote record and one customer record into the same
// folder. The test then gathers what each helper printed and checks the numbers, the files and the
// counters kept in Taccuino.ini against the total of writers times invoices each.
class TestEInvoiceNumbering : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void twoWritersNeverShareANumber()
    {
        QTemporaryDir dir;
        Harness::writeFile(dir.filePath(QStringLiteral("2024.pre")),
                           EInvoiceKit::records({EInvoiceKit::exampleQuote()}));
        Harness::writeFile(dir.filePath(QStringLiteral("Clienti.pro")),
                           EInvoiceKit::records({EInvoiceKit::customer()}));
        const QString out = dir.filePath(QStringLiteral("FattureElettroniche"));
        const int writers = 2;
        const int each = 12;
        // Both helpers get the same start instant, 700 ms from now, so that each is launched
        // before it comes and their writes overlap instead of running one after the other.
        const QString startAt = QString::number(QDateTime::currentMSecsSinceEpoch() + 700);
        std::vector<std::unique_ptr<QProcess>> procs;
        for (int w = 0; w < writers; ++w) {
            procs.emplace_back(Harness::startHelper(
                {QStringLiteral("--start-at"), startAt, QStringLiteral("einvoice"),
                 dir.filePath(QStringLiteral("2024.pre")), QStringLiteral("1"), out, QString::number(each)}));
        }
        QSet<QString> numbers;
        QSet<QString> transmissions;
        QSet<QString> files;
        for (auto &p : procs) {
            QVERIFY(p->waitForFinished(120000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     p->readAllStandardError().constData());
            // Each helper prints one line per invoice: number, transmission number and file path,
            // separated by spaces. Trimming drops the last newline, so the split gives no empty
            // line.
            const QList<QByteArray> lines = p->readAllStandardOutput().trimmed().split('\n');
            QCOMPARE(lines.size(), each);
            for (const QByteArray &line : lines) {
                const QList<QByteArray> parts = line.split(' ');
                QCOMPARE(parts.size(), 3);
                numbers.insert(QString::fromUtf8(parts[0]));
                transmissions.insert(QString::fromUtf8(parts[1]));
                files.insert(QString::fromUtf8(parts[2]));
            }
        }
        QSet<QString> expected;
        for (int n = 1; n <= writers * each; ++n)
            expected.insert(QString::number(n));
        // Comparing against the full set 1..24 catches both a gap and a duplicate. A shared number
        // leaves the set with fewer than 24 entries.
        QCOMPARE(numbers, expected);
        // Transmission numbers are checked only for being 24 distinct values, not for their form.
        QCOMPARE(transmissions.size(), writers * each);
        QCOMPARE(files.size(), writers * each);
        // Hidden files are listed too, so a leftover temporary file would break the count of 24.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), writers * each);
        const QString ini = dir.filePath(QStringLiteral("Taccuino.ini"));
        // Both counters must end at the last value handed out, 24, so neither writer's update was
        // lost.
        QCOMPARE(IniFile::read(ini, EInvoiceStore::section(), QStringLiteral("Ultimo Numero 2024")),
                 QString::number(writers * each));
        QCOMPARE(IniFile::read(ini, EInvoiceStore::section(), QStringLiteral("Ultimo Progressivo Invio")),
                 QString::number(writers * each));

        // Each file holds the number it was given.
        for (const QString &file : files) {
            const QByteArray xml = Harness::readFile(file);
            // The part of the file name after its last underscore, less its last four characters,
            // must appear as the ProgressivoInvio element of that same file.
            QVERIFY2(xml.contains("<ProgressivoInvio>" + file.section(u'_', -1).chopped(4).toUtf8() +
                                  "</ProgressivoInvio>"),
                     qPrintable(file));
        }
        // Schema validation comes last and is skipped when no schema is present, after every other
        // check has already passed.
        if (!EInvoiceKit::schemaMissing().isEmpty())
            QSKIP(qPrintable(EInvoiceKit::schemaMissing()));
        QString output;
        // Only one file is validated: the first one in the set's iteration order.
        QVERIFY2(EInvoiceKit::validates(*files.constBegin(), &output), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(TestEInvoiceNumbering)
#include "tst_einvoice_numbering.moc"
