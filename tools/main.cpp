/*
 * Entry point of quadrivo-tool. It turns each command-line argument into a QString through
 * toolArgument, takes the first one as the command word and hands the rest to the matching run
 * function, whose return value becomes the process exit status. The pdf command is not run in this
 * process: the process replaces itself with quadrivo-tool-pdf from its own folder and passes the
 * untouched argv, so the companion converts every argument again and drops the command word
 * itself. An empty command line prints the help text to standard error and returns 2, and an
 * unknown command also returns 2.
 */
#include "ToolCommands.h"

#include <QByteArray>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Printed for --help or -h to standard output with status 0, and for an empty command line to
// standard error with status 2. It describes the arguments the run functions accept, so it must be
// changed whenever one of them changes.
const char kHelp[] =
    "quadrivo-tool: command-line companion of Quadrivo.\n"
    "\n"
    "Usage: quadrivo-tool COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  dump FILE          print every record of an archive as one JSON object per line; the kind\n"
    "                     of record follows from the file name (Clienti.pro, Fornitori.pro,\n"
    "                     Magazzino.pro, YYYY.pre, YYYY.sca)\n"
    "  verify FILE        report the record count, stray bytes after the last record and every\n"
    "                     field whose length byte exceeds its capacity\n"
    "  check KIND TEXT    check an identifier; KIND is codfisc, partitaiva, carta or iban\n"
    "  totals FILE.pre    recompute the totals of every quote of a year file and compare them\n"
    "                     with the stored ones\n"
    "  pdf KIND FILE POS OUT.pdf\n"
    "                     write the card of the record at POS (from 1) as its card window prints\n"
    "                     it; KIND is customers, suppliers, items or deadlines\n"
    "  pdf quotes FILE.pre POS OUT.pdf [--logo FILE] [--keep]\n"
    "                     write the quote at POS as the quote window prints it right after\n"
    "                     loading it, with Logo.bmp of the archive's folder (else the built-in\n"
    "                     logo) or the picture FILE; --keep also keeps it as the window does,\n"
    "                     in Preventivi/YYYY/ beside the archive (a changed quote as _revN)\n"
    "  search KIND FILE [FIELD=TEXT]...\n"
    "                     list the records whose fields contain every TEXT, as the search window\n"
    "                     does: one JSON object per line with the record's position\n"
    "  export KIND FILE OUT\n"
    "                     write the spreadsheet file of an archive to OUT, as the export window\n"
    "                     does; KIND is customers, suppliers, items, quotes or deadlines; an OUT\n"
    "                     ending in .xlsx gets the typed spreadsheet, any other the .xls\n"
    "  list NAME FILE     list the records a summary list shows, in its order: one JSON object per\n"
    "                     line with the record's position; NAME is recall-customers,\n"
    "                     recall-suppliers, under-stock, pending-quotes, to-confirm, to-pay or paid\n"
    "  inventory FILE [TYPE]\n"
    "                     list the items of a type (all items without TYPE) as the inventory does,\n"
    "                     then one object with the type, the total value, the count and the\n"
    "                     positions of the items whose value does not read\n"
    "  deadlines FILE.sca (--imminent|--day|--month) DD/MM/YYYY [--export OUT]\n"
    "                     list the imminent deadlines on that day (the next year's file beside\n"
    "                     FILE included), or the deadlines of that day or month, in date and time\n"
    "                     order: one JSON object per row; --export writes the list's spreadsheet\n"
    "                     file to OUT. Missing files list nothing and are not created\n"
    "  deadlines FILE.sca --ics OUT\n"
    "                     write the year's calendar file (iCalendar) to OUT as the deadlines\n"
    "                     window's \"Esporta calendario\" does, then one object with the counts\n"
    "  backup FOLDER [--to DIR] [--if-changed]\n"
    "                     take a snapshot of the program folder FOLDER into FOLDER/Backup (and a\n"
    "                     copy of it into DIR, else the second folder set in Taccuino.ini), as the\n"
    "                     window \"Copie di sicurezza\" does; --if-changed: only when a file changed\n"
    "                     since the last snapshot. Exit 1 when another copy is taking one\n"
    "  backups FOLDER     list the complete snapshots of FOLDER/Backup, oldest first: one JSON\n"
    "                     object per line with name, time, reason, files, records and size; exit 1\n"
    "                     when a folder that may be a snapshot cannot be read\n"
    "  restore FOLDER SNAPSHOT [FILE]\n"
    "                     put back every file of a snapshot (or only FILE), after a snapshot of\n"
    "                     the present state; refused, changing nothing, when the snapshot is\n"
    "                     damaged or an archive is in use\n"
    "  verify-backup SNAPSHOT\n"
    "                     read a snapshot's folder back against its MANIFEST: one JSON object per\n"
    "                     problem; exit 1 when there is one\n"
    "  einvoice FILE.pre POS OUTDIR [--customers FILE] [--customer N] [--ini FILE]\n"
    "         [--date DD/MM/YYYY]\n"
    "                     write the electronic invoice (FatturaPA FPR12) of the quote at POS into\n"
    "                     OUTDIR, for the customer card with the quote's VAT number or tax code in\n"
    "                     Clienti.pro (or card N), numbered from Taccuino.ini beside FILE (or the\n"
    "                     one given); prints the file and numbers as JSON, or exits 1 with\n"
    "                     {\"errors\": [...]} and writes nothing\n"
    "  duplicates FOLDER  list the records of a folder's archives that share a tax code, VAT number\n"
    "                     or IBAN (customers and suppliers together) and the quote numbers used\n"
    "                     twice in a year file: one JSON object per group, with each record's\n"
    "                     archive, position and name; exit status 1 when there is any\n"
    "  --help             this text\n"
    "\n"
    "Exit status: 0 clean, 1 something found (or a warning), 2 usage or access error.\n";

// The PDF commands draw, which needs the GUI libraries; every other command needs only QtCore.
// They live in a companion program beside this one, so that a search or a dump does not pay for
// loading the GUI stack on every start.
int runPdfCompanion(char *argv[])
{
    // readlink does not add a terminating NUL, so the length n it returns, not a terminator,
    // bounds the path taken from this buffer.
    char self[4096];
    // The companion is looked for beside the running executable as /proc/self/exe names it, so it
    // is found whatever the current folder is. If readlink fails (n is -1) or returns nothing,
    // argv[0] is used instead.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    QByteArray path = n > 0 ? QByteArray(self, n) : QByteArray(argv[0]);
    // Everything after the last slash is replaced, so "/opt/q/bin/quadrivo-tool" becomes
    // "/opt/q/bin/quadrivo-tool-pdf". With no slash, for example an argv[0] of "quadrivo-tool",
    // lastIndexOf gives -1, left(0) is empty and the bare name is tried; execv does not search
    // PATH, so that name is resolved against the current folder.
    path = path.left(path.lastIndexOf('/') + 1) + "quadrivo-tool-pdf";
    ::execv(path.constData(), argv);
    // execv returns only when it fails. On success this process image is replaced, and the
    // companion's exit status becomes the tool's. errno still holds execv's reason at this point.
    ToolOutput::err(QStringLiteral("quadrivo-tool: cannot start %1: %2")
                        .arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(std::strerror(errno))));
    // Status 2 follows the header's convention for an access error.
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // No application object: the commands read and write files only, and starting one costs more
    // than a search of a small archive.
    QStringList args;
    // argv[0], the program path, is skipped, so args holds only the command word and its
    // arguments.
    for (int i = 1; i < argc; ++i)
        args << toolArgument(argv[i]);
    // --help and -h are recognised only as the first argument. After a command word they are
    // passed to that command like any other argument.
    if (args.isEmpty() || args.first() == QStringLiteral("--help") || args.first() == QStringLiteral("-h")) {
        std::fputs(kHelp, args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    // takeFirst removes the command word, so each run function receives only its own arguments:
    // "check codfisc TEXT" calls runCheck with ("codfisc", "TEXT").
    const QString command = args.takeFirst();
    // argv is passed whole, including argv[0] and the "pdf" word. A QString cannot cross exec, so
    // the companion converts the raw bytes with toolArgument again and removes a leading "pdf"
    // itself.
    if (command == QStringLiteral("pdf"))
        return runPdfCompanion(argv);
    // Each test compares the whole word and is case-sensitive, so "verify" does not catch
    // "verify-backup" and the order of the tests does not matter.
    if (command == QStringLiteral("dump"))
        return runDump(args);
    if (command == QStringLiteral("verify"))
        return runVerify(args);
    if (command == QStringLiteral("check"))
        return runCheck(args);
    if (command == QStringLiteral("totals"))
        return runTotals(args);
    if (command == QStringLiteral("export"))
        return runExport(args);
    if (command == QStringLiteral("search"))
        return runSearch(args);
    if (command == QStringLiteral("list"))
        return runList(args);
    if (command == QStringLiteral("inventory"))
        return runInventory(args);
    // Both deadlines forms in the help text, the dated list and --ics, reach runDeadlines.
    if (command == QStringLiteral("deadlines"))
        return runDeadlines(args);
    if (command == QStringLiteral("backup"))
        return runBackup(args);
    if (command == QStringLiteral("backups"))
        return runBackups(args);
    if (command == QStringLiteral("restore"))
        return runRestore(args);
    if (command == QStringLiteral("verify-backup"))
        return runVerifyBackup(args);
    if (command == QStringLiteral("einvoice"))
        return runEInvoice(args);
    if (command == QStringLiteral("duplicates"))
        return runDuplicates(args);
    // Any other word ends here with status 2, including a misspelled option such as "--hlep" and a
    // command written in capitals.
    ToolOutput::err(QStringLiteral("quadrivo-tool: unknown command '%1' (see --help)").arg(command));
    return 2;
}
