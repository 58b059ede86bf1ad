/*
 * Prints one record as a PDF for the pdf command. --logo and --keep are removed from the arguments
 * first, and the output is checked against FILE and the logo. Quotes then go to quotePdf, and the
 * other kinds go through kKinds and the CardPrint layouts. Each path reads the record at POS with
 * readRecord, builds a PreparedReport and writes it with PdfFile::write. Only quotes can also keep
 * a copy beside the archive, and every failure reports through fail and exits 2.
 */
#include "OutputGuard.h"
#include "ToolCommands.h"
#include "core/Archive.h"
#include "core/InputFile.h"
#include "core/Record.h"
#include "customers/ClientiRecord.h"
#include "deadlines/ScadenzarioRecord.h"
#include "quotes/DefaultLogo.h"
#include "quotes/KeptQuoteDocument.h"
#include "quotes/PreventiviRecord.h"
#include "quotes/QuoteDocument.h"
#include "reports/PdfFile.h"
#include "services/ArchiveKinds.h"
#include "services/cardprint/CardPrintReport.h"
#include "suppliers/FornitoriRecord.h"
#include "warehouse/MagazzinoRecord.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <functional>

using namespace ToolOutput;

namespace {

// What a card shows beyond its record right after loading one: the deadline card shows the year
// of its file, typed on its start panel, in place of the record's own.
using ShownRecord = std::function<void(Record &, const QString &file)>;

// One row per kind of card the command prints.
struct PdfKind
{
    // Matched against KIND exactly as typed on the command line.
    const char *name;
    // Returns the record layout the archive's file must have; compared by address with
    // ArchiveKinds::layoutForFile.
    const RecordLayout &(*layout)();
    ShownRecord shown;
};

// Quotes are absent from this table: they take the separate quotePdf path.
const PdfKind kKinds[] = {
    {"customers", &Clienti::layout, {}},
    {"suppliers", &Fornitori::layout, {}},
    {"items", &Magazzino::layout, {}},
    {"deadlines", &Scadenzario::layout,
     [](Record &record, const QString &file) {
         // The first four characters of the file name, so 2024.sca gives 2024.
         record.setText(Scadenzario::Anno, QFileInfo(file).fileName().left(4));
     }},
};

// A linear search over kKinds; a name not listed gives nullptr.
const PdfKind *kindNamed(const QString &name)
{
    for (const PdfKind &kind : kKinds) {
        if (name == QLatin1StringView(kind.name))
            return &kind;
    }
    return nullptr;
}

// Prefixes the tool name to the reason and returns exit code 2, so callers can return it directly.
int fail(const QString &reason)
{
    err(QStringLiteral("quadrivo-tool: ") + reason);
    return 2;
}

// The record at the position given as text, or the reason it cannot be read.
std::optional<Record> readRecord(const RecordLayout &layout, const QString &file, const QString &pos,
                                 QString &reason)
{
    // Checked before the archive is opened, as the einvoice command notes that opening a missing
    // archive would create it.
    if (!QFileInfo(file).isFile()) {
        reason = QStringLiteral("no such file: %1").arg(file);
        return std::nullopt;
    }
    bool number = false;
    const qint64 position = pos.toLongLong(&number);
    // Positions count from 1, so 0, negative numbers and non-numbers are refused.
    if (!number || position < 1) {
        reason = QStringLiteral("POS must be a record position from 1, not '%1'").arg(pos);
        return std::nullopt;
    }
    std::optional<Archive::Loaded> loaded;
    try {
        loaded = Archive(file, layout.recordSize()).readAt(position);
    } catch (const ArchiveError &e) {
        reason = QStringLiteral("cannot read the archive: %1").arg(e.detail());
        return std::nullopt;
    }
    if (!loaded) {
        reason = QStringLiteral("no record at position %1 of %2").arg(position).arg(file);
        return std::nullopt;
    }
    return Record::decode(layout, loaded->bytes);
}

// A stored quote as the quote window prints it right after loading it: the stored texts and
// totals as they are, with the logo of the archive's folder unless one is given.
int quotePdf(const QString &file, const QString &pos, const QString &out, const QString &logoFile, bool keep)
{
    // The archive must be identified by ArchiveKinds as a quotes file before the logo or record is
    // touched.
    if (ArchiveKinds::layoutForFile(file) != &Preventivi::layout())
        return fail(QStringLiteral("'%1' is not an archive of quotes").arg(QFileInfo(file).fileName()));
    QImage logo;
    if (logoFile.isEmpty()) {
        // With no --logo, the folder's Logo.bmp is loaded through LogoFile and its result is used
        // without a failure check.
        logo = LogoFile::loadFrom(QFileInfo(file).absoluteDir().filePath(QStringLiteral("Logo.bmp")));
    } else {
        const InputFile::Content content = InputFile::read(logoFile);
        if (content.ok())
            logo.loadFromData(content.bytes);
        // A given logo that cannot be read or decoded fails the command before any record is read.
        if (logo.isNull())
            return fail(QStringLiteral("cannot read the logo picture %1").arg(logoFile));
    }
    QString reason;
    const std::optional<Record> record = readRecord(Preventivi::layout(), file, pos, reason);
    if (!record)
        return fail(reason);
    const PreparedReport report = QuoteDocument::prepare(*record, logo, QuoteDocument::Output::Pdf);
    if (!PdfFile::write(report, out))
        return fail(QStringLiteral("cannot write %1").arg(out));
    // Without --keep, the PDF at OUT is the only output.
    if (!keep)
        return 0;
    // Kept as the quote window keeps it, under Preventivi/<year> beside the archive.
    const KeptQuotePdf::Outcome kept =
        KeptQuoteDocument::keep(report, QFileInfo(file).absolutePath(), QFileInfo(file).completeBaseName(),
                                record->text(Preventivi::txtNumFatt));
    if (!kept.ok)
        return fail(QStringLiteral("cannot keep the copy: %1").arg(kept.error));
    // Prints unchanged when the copy was already kept and kept otherwise, followed by the copy's
    // path.
    ToolOutput::out((kept.alreadyKept ? QStringLiteral("unchanged ") : QStringLiteral("kept ")) + kept.path);
    return 0;
}

} // namespace

int runPdf(const QStringList &given)
{
    QStringList args = given;
    QString logoFile;
    const qsizetype logoAt = args.indexOf(QStringLiteral("--logo"));
    if (logoAt >= 0) {
        // Only the first --logo is taken, and it needs a value after it.
        if (logoAt + 1 >= args.size())
            return fail(QStringLiteral("--logo needs a picture file"));
        logoFile = args.at(logoAt + 1);
        args.remove(logoAt, 2);
    }
    // Every --keep is removed, and any number of them turns keeping on.
    const bool keep = args.removeAll(QStringLiteral("--keep")) > 0;
    if (args.size() != 4)
        return fail(QStringLiteral("usage: quadrivo-tool pdf KIND FILE POS OUT.pdf [--logo FILE] [--keep]"));
    const QString &kindName = args.at(0), &file = args.at(1), &out = args.at(3);
    {
        QStringList inputs{file};
        if (!logoFile.isEmpty())
            inputs.append(logoFile);
        // The logo is an input too, so OUT can replace neither the archive nor the picture.
        if (const QString refused = refusedOutput(out, inputs); !refused.isEmpty())
            return fail(refused);
    }
    if (kindName == QStringLiteral("quotes"))
        return quotePdf(file, args.at(2), out, logoFile, keep);
    // These option checks come after the output check, so a refused output is reported first.
    if (!logoFile.isEmpty())
        return fail(QStringLiteral("--logo is for quotes only"));
    if (keep)
        return fail(QStringLiteral("--keep is for quotes only"));
    const PdfKind *kind = kindNamed(kindName);
    const CardPrint::Layout *layout = CardPrint::layoutFor(kindName);
    // Both tables must know the kind: kKinds for the record layout and CardPrint for the card.
    if (!kind || !layout)
        return fail(
            QStringLiteral("unknown kind '%1' (expected customers, suppliers, items, quotes or deadlines)")
                .arg(kindName));
    const RecordLayout *recordLayout = ArchiveKinds::layoutForFile(file);
    // A file whose name gives no layout yields null and is refused like a wrong kind.
    if (recordLayout != &kind->layout())
        return fail(QStringLiteral("'%1' is not an archive of %2").arg(QFileInfo(file).fileName(), kindName));
    QString reason;
    std::optional<Record> record = readRecord(*recordLayout, file, args.at(2), reason);
    if (!record)
        return fail(reason);
    // Only the deadlines row has a shown hook; the others print the record as read.
    if (kind->shown)
        kind->shown(*record, file);
    // The card is stamped with the current local time.
    const PreparedReport report = CardPrint::prepare(*layout, *record, QDateTime::currentDateTime());
    if (!PdfFile::write(report, out))
        return fail(QStringLiteral("cannot write %1").arg(out));
    return 0;
}
