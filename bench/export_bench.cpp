// Exporting 100,000 customers, against a raw read of the same archive in this process and against
// sqlite3 -html of the same 25 columns (timed by run-export.sh).
//
//   export_bench FOLDER   writes FOLDER/Clienti.pro and FOLDER/clienti.tsv, then prints the times

#include "core/Archive.h"
#include "core/Record.h"
#include "customers/ClientiRecord.h"
#include "services/export/ExportMembers.h"
#include "services/export/SpreadsheetFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The open benchmark aborts unless the archive reads back exactly this many rows, so a short or
// failed read cannot pass as a fast one.
constexpr int kRecords = 100000;

// bounded(n) returns a value in [0, n), so each entry of `choices` is equally likely.
QString pick(QRandomGenerator &random, const QStringList &choices)
{
    return choices[int(random.bounded(choices.size()))];
}

// Each character is '0' plus a value in [0, 10), so the result may start with zeros, e.g. count 3
// can give "007".
QString digits(QRandomGenerator &random, int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += QChar(u'0' + random.bounded(10));
    return out;
}

// Plausible customers: names, towns with accents, codes with leading zeros, a note now and then.
Record customer(QRandomGenerator &random)
{
    using namespace Clienti;
    // Static, so the lists are built once and shared by all 100,000 calls.
    static const QStringList surnames = {QStringLiteral("Rossi"),    QStringLiteral("Bianchi"),
                                         QStringLiteral("Esposito"), QStringLiteral("Colombo"),
                                         QStringLiteral("D'Angelo"), QStringLiteral("Ricci")};
    static const QStringList names = {QStringLiteral("Mario"), QStringLiteral("Giulia"),
                                      QStringLiteral("Niccolò"), QStringLiteral("Anna"),
                                      QStringLiteral("Luca")};
    static const QStringList towns = {QStringLiteral("Forlì"), QStringLiteral("Cantù"),
                                      QStringLiteral("Roma"), QStringLiteral("Città di Castello"),
                                      QStringLiteral("Milano")};
    // Fields not set below keep whatever the fresh record holds for this layout.
    Record r(layout());
    r.setText(Cognome, pick(random, surnames));
    r.setText(Nome, pick(random, names));
    // bounded(3) == 0 holds about one time in three; the other records leave Ditta empty.
    r.setText(Ditta, random.bounded(3) == 0 ? QStringLiteral("Rossi & Figli srl") : QString());
    r.setText(Sesso, random.bounded(2) ? QStringLiteral("M") : QStringLiteral("F"));
    r.setText(Recapito, QStringLiteral("Cellulare"));
    r.setText(IndirizzoRes, QStringLiteral("Via Garibaldi ") + QString::number(random.bounded(200)));
    r.setText(ComuneRes, pick(random, towns));
    r.setText(ProvRes, QStringLiteral("RM"));
    // "00" plus three digits always gives five characters, e.g. "00" + "412" = "00412".
    r.setText(CapRes, QStringLiteral("00") + digits(random, 3));
    r.setText(TelCasa, QStringLiteral("06 ") + digits(random, 7));
    r.setText(TelCel, QStringLiteral("333 ") + digits(random, 7));
    // The number is drawn from [0, 100000) for each record, so two customers can share an address.
    r.setText(Email, QStringLiteral("cliente%1@example.it").arg(random.bounded(100000)));
    r.setText(CodFisc, QStringLiteral("RSSMRA80A01H501U"));
    r.setText(PartitaIva, QStringLiteral("0") + digits(random, 10));
    r.setText(Iban, QStringLiteral("IT60X0542811101000000123456"));
    r.setText(TipoPat, QStringLiteral("Carta d'identità"));
    r.setText(NumPat, QStringLiteral("AX") + digits(random, 7));
    r.setText(DataRil, QStringLiteral("01/02/2020"));
    // About one record in four gets a note with '<' and the non-ASCII '€'; the rest leave it
    // empty.
    r.setText(Questioni,
              random.bounded(4) == 0 ? QStringLiteral("Preventivo < 100 € da richiamare") : QString());
    r.setText(Note, QStringLiteral("Cliente dal 2015"));
    r.setText(CodiceDest, QStringLiteral("0000000"));
    return r;
}

// The most memory the process has held since the last reset (VmHWM), in MiB.
double peakMiB()
{
    // A line reads like "VmHWM:   123456 kB": mid(6) and trimming give "123456 kB", the first word
    // divided by 1024 gives 120.6. An unreadable file or a missing line gives 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

void resetPeak()
{
    // On Linux, writing "5" to clear_refs resets VmHWM to the current resident size. When the file
    // cannot be opened, the peak is left as it was.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double seconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e9;
}

// False when either file cannot be opened. Both files are read whole into memory before they are
// compared.
bool sameBytes(const QString &a, const QString &b)
{
    QFile fa(a);
    QFile fb(b);
    return fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly) && fa.readAll() == fb.readAll();
}

// The best of three runs.
template <class F> double best(F &&run)
{
    // Starts far above any real time, so the first run always replaces it.
    double out = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        out = std::min(out, seconds(timer));
    }
    return out;
}

// The processor time of the best of three runs (the machine's other work aside).
template <class F> double bestCpu(F &&run)
{
    double out = 1e9;
    for (int i = 0; i < 3; ++i) {
        // Counts processor time of every thread in the process. The nanosecond difference can be
        // negative, and adding it to the seconds still gives the right total, e.g. 1.9 s to 2.1 s
        // is 1 + (-0.8) = 0.2 s.
        timespec start{}, end{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
        run();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
        out = std::min(out, double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9);
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Exit 2 means bad usage or output files that could not be opened; exit 1 means the exports
    // disagreed.
    if (argc != 2) {
        std::fputs("usage: export_bench FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString archive = folder + QStringLiteral("/Clienti.pro");
    // Supplies the layout, columns and sheet name that every step below uses.
    const ExportMember &member = *ExportMembers::forKind(QStringLiteral("customers"));

    {
        // A fixed seed makes every run write the same archive. The enclosing braces close both
        // files, flushing them, before any timed read.
        QRandomGenerator random(20240315);
        QFile out(archive);
        QFile tsv(folder + QStringLiteral("/clienti.tsv"));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            !tsv.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 2;
        ExportTable oneRow(*member.layout, member.columns);
        for (int i = 0; i < kRecords; ++i) {
            const QByteArray bytes = customer(random).encode();
            out.write(bytes);
            oneRow.append(i + 1, bytes.constData());
            QStringList cells;
            for (int c = 0; c < oneRow.columnCount(); ++c)
                cells << oneRow.text(i, c);
            tsv.write(cells.join(u'\t').toUtf8() + '\n');
        }
    }

    // Only block[0] of each block is summed; printing when the sum is 1 keeps the result in use,
    // so the reads cannot be dropped.
    const double raw = best([&] {
        const int fd = ::open(archive.toLocal8Bit().constData(), O_RDONLY);
        QByteArray block(1 << 20, Qt::Uninitialized);
        quint64 sum = 0;
        ssize_t n;
        while ((n = ::read(fd, block.data(), size_t(block.size()))) > 0)
            sum += static_cast<unsigned char>(block[0]);
        ::close(fd);
        if (sum == 1)
            std::puts("");
    });
    const double open = best([&] {
        const ExportTable table =
            ExportMembers::readArchive(member, Archive(archive, member.layout->recordSize()));
        if (table.rowCount() != kRecords)
            std::abort();
    });
    const QString xls = folder + QStringLiteral("/Clienti.xls");
    // This file is the reference that the grid and unsynced exports must match byte for byte.
    const double exportAll = best([&] {
        if (!ExportMembers::exportArchive(member, Archive(archive, member.layout->recordSize()), xls))
            std::abort();
    });
    // As sqlite3 -html > FILE writes: into the file as formatted, nothing synced to the disk.
    const QString plainXls = folder + QStringLiteral("/plain.xls");
    // The exporter writes into a file this code opened and owns, so only the formatting and the
    // writes are timed.
    const double exportUnsynced = best([&] {
        QFile file(plainXls);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            !ExportMembers::writeArchive(member, Archive(archive, member.layout->recordSize()), file))
            std::abort();
    });
    // Read once, outside any timing, and shared by the grid export and the two-file save.
    const ExportTable loaded =
        ExportMembers::readArchive(member, Archive(archive, member.layout->recordSize()));
    const QString fromGridXls = folder + QStringLiteral("/grid.xls");
    const double fromGrid = best([&] {
        if (!ExportMembers::saveFile(loaded, member.sheetName, fromGridXls))
            std::abort();
    });
    if (!sameBytes(xls, fromGridXls) || !sameBytes(xls, plainXls)) {
        std::fputs("the three ways of exporting wrote different files\n", stderr);
        return 1;
    }
    // The typed .xlsx of the same archive, streamed from the records as the .xls above.
    const QString xlsx = folder + QStringLiteral("/Clienti.xlsx");
    // Resetting first makes the later VmHWM reflect the .xlsx export. Subtracting `before` leaves
    // only the growth, e.g. 120.0 MiB before and 135.0 after prints +15.0.
    resetPeak();
    const double before = peakMiB();
    const double exportXlsx = best([&] {
        if (!SpreadsheetFiles::exportArchive(member, Archive(archive, member.layout->recordSize()), xlsx))
            std::abort();
    });
    const double xlsxPeak = peakMiB() - before;
    // These processor-time runs come after the wall-clock ones and overwrite the same .xls and
    // .xlsx files.
    const double xlsCpu = bestCpu([&] {
        if (!ExportMembers::exportArchive(member, Archive(archive, member.layout->recordSize()), xls))
            std::abort();
    });
    const double xlsxCpu = bestCpu([&] {
        if (!SpreadsheetFiles::exportArchive(member, Archive(archive, member.layout->recordSize()), xlsx))
            std::abort();
    });
    // The window's button: both files from the rows it holds, replaced together.
    const QString bothXls = folder + QStringLiteral("/both.xls");
    const double both = best([&] {
        if (!SpreadsheetFiles::saveBoth(loaded, member.sheetName, bothXls))
            std::abort();
    });
    std::printf("records          %d\n", kRecords);
    std::printf("raw read         %.3f s\n", raw);
    std::printf("read for grid    %.3f s\n", open);
    std::printf("export           %.3f s  (%.1fx raw read; read, format and write as it goes)\n", exportAll,
                exportAll / raw);
    std::printf("export, no sync  %.3f s  (%.1fx raw read; written as sqlite3 -html > FILE writes)\n",
                exportUnsynced, exportUnsynced / raw);
    std::printf("export from grid %.3f s  (the window's button: the rows are already read)\n", fromGrid);
    std::printf("file size        %lld bytes\n", QFileInfo(xls).size());
    // E.g. 0.40 s for the .xls and 1.00 s for the .xlsx prints 2.50x, which is within the 3x
    // limit.
    std::printf("xlsx export      %.3f s  (%.2fx the .xls export; limit 3x)\n", exportXlsx,
                exportXlsx / exportAll);
    std::printf("xlsx file size   %lld bytes\n", QFileInfo(xlsx).size());
    std::printf("xlsx peak memory %+.1f MiB over what the process held before (streamed: no sheet held)\n",
                xlsxPeak);
    std::printf("both from grid   %.3f s  (.xls and .xlsx, the window's button; %.2fx the .xls alone)\n",
                both, both / fromGrid);
    std::printf("processor time   .xls %.3f s, .xlsx %.3f s (what each export costs, the disk's waits and "
                "the machine's other work aside)\n",
                xlsCpu, xlsxCpu);
    // "yes" only when the .xlsx wall time is at most three times the .xls export's.
    std::printf("xlsx within 3x   %s\n", exportXlsx <= 3 * exportAll ? "yes" : "NO");
    return 0;
}
