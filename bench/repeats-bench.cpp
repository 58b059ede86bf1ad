// The in-process figures of bench/run-repeats.sh: the check a customer's Save makes for a tax code,
// VAT number and IBAN already on file, over Clienti.pro and Fornitori.pro of one folder:
//   repeats-bench FOLDER SUPPLIERS [RUNS]
// writes SUPPLIERS generated suppliers as FOLDER/Fornitori.pro (none: no file), then prints on one
// line the best time in ms of a raw read of both archives in 1 MiB blocks, of the check of a new
// customer whose identifiers are each held by one record somewhere in the middle, and the number
// of repeats it found.

#include "BenchTiming.h"
#include "core/Record.h"
#include "customers/ClientiRecord.h"
#include "services/ArchiveKinds.h"
#include "services/repeats/Repeats.h"
#include "suppliers/FornitoriRecord.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <random>
#include <unistd.h>

namespace {

using BenchTiming::bestMs;
using BenchTiming::rawRead;

QString digits(std::mt19937 &rng, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + int(rng() % 10));
    return s;
}

// Suppliers with an IBAN, a VAT number and, for one in three, a tax code.
bool writeSuppliers(const QString &path, long n)
{
    QFile::remove(path);
    if (n == 0)
        return true;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    std::mt19937 rng(20240316);
    using namespace Fornitori;
    QByteArray block;
    for (long i = 0; i < n; ++i) {
        Record r(layout());
        r.setText(Ditta, QStringLiteral("Fornitore %1 S.r.l.").arg(i + 1));
        r.setText(PartitaIva, digits(rng, 11));
        if (rng() % 3 == 0)
            r.setText(CodFisc, r.text(PartitaIva));
        r.setText(Iban, QStringLiteral("IT") + digits(rng, 2) + QStringLiteral("X") + digits(rng, 22));
        r.setText(Articoli, QStringLiteral("Ricambi e accessori"));
        block += r.encode();
        if (block.size() >= (1 << 22)) {
            if (f.write(block) != block.size())
                return false;
            block.clear();
        }
    }
    return f.write(block) == block.size() && f.flush();
}

// The identifiers of the record at `position` of an archive (1-based).
Record recordAt(const QString &path, const RecordLayout &layout, qint64 position)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek((position - 1) * layout.recordSize()))
        return Record(layout);
    return Record::decode(layout, f.read(layout.recordSize()));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("usage: repeats-bench FOLDER SUPPLIERS [RUNS]\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const long suppliers = std::atol(argv[2]);
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const QString customersPath = folder.filePath(QStringLiteral("Clienti.pro"));
    const QString suppliersPath = folder.filePath(QStringLiteral("Fornitori.pro"));
    if (!writeSuppliers(suppliersPath, suppliers)) {
        std::fputs("repeats-bench: cannot write the suppliers\n", stderr);
        return 2;
    }
    const qint64 customers = QFile(customersPath).size() / Clienti::layout().recordSize();

    // A new customer repeating a customer's tax code and, when there are suppliers, a supplier's
    // VAT number and IBAN (the generated customers have no IBAN).
    const Record c1 = recordAt(customersPath, Clienti::layout(), customers / 2);
    QString partitaIva, iban;
    if (suppliers > 0) {
        const Record s = recordAt(suppliersPath, Fornitori::layout(), suppliers / 3);
        partitaIva = s.text(Fornitori::PartitaIva);
        iban = s.text(Fornitori::Iban);
    } else {
        partitaIva = QStringLiteral("00000000000");
        iban = QStringLiteral("IT00X0000000000000000000000");
    }
    const ArchiveKind &kind = customersKind();
    Repeats::Subject subject{&kind, customersPath, std::nullopt, {}};
    subject.values = {{0, c1.text(Clienti::CodFisc)}, {1, partitaIva}, {2, iban}};

    volatile long sink = 0;
    (void)rawRead(customersPath.toLocal8Bit()); // into the page cache
    (void)rawRead(suppliersPath.toLocal8Bit());
    const double raw = bestMs(runs, [&] {
        sink = sink + rawRead(customersPath.toLocal8Bit()) + rawRead(suppliersPath.toLocal8Bit());
    });
    size_t found = 0;
    const double check = bestMs(runs, [&] {
        const Repeats::Found result = Repeats::find(subject);
        found = result.matches.size() + size_t(result.unread.size()) * 1000;
    });
    std::printf("%.2f %.2f %zu\n", raw, check, found);
    return 0;
}
