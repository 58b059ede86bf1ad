/*
 * Exports a whole archive of one kind to a spreadsheet for the export command. KIND selects an
 * ExportMember, and FILE must already exist. When FILE's name identifies a record layout, that
 * layout must be the member's, so the file is not read with another kind's record size. The output
 * passes refusedOutput before the archive is opened, and every read or write failure exits 2.
 */
#include "OutputGuard.h"
#include "ToolCommands.h"
#include "core/Archive.h"
#include "services/ArchiveKinds.h"
#include "services/export/ExportMembers.h"
#include "services/export/SpreadsheetFiles.h"

#include <QFileInfo>

using namespace ToolOutput;

int runExport(const QStringList &args)
{
    if (args.size() != 3) {
        err(QStringLiteral("usage: quadrivo-tool export KIND FILE OUT (KIND: %1)")
                .arg(ExportMembers::kindNames().join(QStringLiteral(", "))));
        return 2;
    }
    const QString &kind = args[0];
    const QString &file = args[1];
    const QString &out = args[2];
    const ExportMember *member = ExportMembers::forKind(kind);
    if (!member) {
        err(QStringLiteral("quadrivo-tool: unknown kind '%1' (expected %2)")
                .arg(kind, ExportMembers::kindNames().join(QStringLiteral(", "))));
        return 2;
    }
    // Checked first, so a mistyped path never leaves an empty archive behind.
    if (!QFileInfo(file).isFile()) {
        err(QStringLiteral("quadrivo-tool: no such file: %1").arg(file));
        return 2;
    }
    // A null layout means ArchiveKinds does not recognise the name; such a file is still read with
    // the chosen kind's layout.
    const RecordLayout *named = ArchiveKinds::layoutForFile(file);
    if (named && named != member->layout) {
        err(QStringLiteral("quadrivo-tool: %1 holds %2 records, not %3")
                .arg(QFileInfo(file).fileName(), named->typeName(), kind));
        return 2;
    }
    if (const QString refused = refusedOutput(out, {file}); !refused.isEmpty()) {
        err(QStringLiteral("quadrivo-tool: ") + refused);
        return 2;
    }
    try {
        // The format follows OUT's extension: .xlsx, else the .xls.
        const SafeFile::Result written =
            SpreadsheetFiles::exportArchive(*member, Archive(file, member->layout->recordSize()), out);
        if (!written) {
            err(QStringLiteral("quadrivo-tool: cannot write %1: %2").arg(out, written.error));
            return 2;
        }
    } catch (const ArchiveError &e) {
        err(QStringLiteral("quadrivo-tool: cannot read the archive: %1").arg(e.detail()));
        return 2;
    }
    return 0;
}
