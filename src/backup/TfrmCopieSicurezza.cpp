/*
 * Builds the window that lists the snapshots of the program folder's store, newest first, with the
 * files of the one chosen, and runs a copy, a restore, a check or the setting of the second
 * folder. refresh() reads the store and the last automatic failure, puts any problems in the alert
 * label and rebuilds m_snapshots and the upper list together. chosen() maps the current row of
 * that list to m_snapshots by index, so the two must keep the same order. showFiles() fills the
 * lower list and enables the buttons. Each button runs its work through runWithProgress, then
 * calls refresh() and shows a message.
 */
#include "TfrmCopieSicurezza.h"

#include "AutomaticBackup.h"
#include "BackgroundTask.h"
#include "BackupSettings.h"
#include "platform/Platform.h"
#include "shell/DialogParts.h"
#include "shell/ShellLook.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Backup;

namespace {

// Figures the Italian way ("384,2 kB", "12.500"), whatever the desktop's language.
const QLocale &italian()
{
    // A function-local static, built on the first call and shared by every later one.
    static const QLocale locale(QLocale::Italian, QLocale::Italy);
    return locale;
}

QString sizeText(qint64 bytes)
{
    // One decimal, on the traditional base-1024 scale: 393.421 bytes / 1024 = 384,2 kB.
    return italian().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString countText(qint64 n)
{
    return italian().toString(n);
}

QString whenText(const QDateTime &time)
{
    // Converted to local time first, so the time shown is the desktop's whatever time spec the
    // stored value carries.
    return time.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The object name lets the button be found by name; the icon comes from the desktop theme and may
// be empty.
QPushButton *button(const QString &name, const QString &icon, const QString &word, QWidget *parent)
{
    auto *b = new QPushButton(QIcon::fromTheme(icon), word, parent);
    b->setObjectName(name);
    return b;
}

// A list whose columns from `firstNumber` on hold figures, aligned on the right.
QTreeWidget *table(const QString &name, const QStringList &headers, int firstNumber, QWidget *parent)
{
    // Column 0 takes the spare width and the others fit their contents; the last section does not
    // stretch, or it would compete with column 0.
    auto *t = new QTreeWidget(parent);
    t->setObjectName(name);
    t->setHeaderLabels(headers);
    t->setRootIsDecorated(false);
    t->setUniformRowHeights(true);
    t->setAlternatingRowColors(true);
    t->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->header()->setStretchLastSection(false);
    t->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // This aligns only the header cells; refresh() and showFiles() align each item's cells
    // themselves.
    for (int c = firstNumber; c < headers.size(); ++c)
        t->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    return t;
}

} // namespace

// The alert label, the two lists, the second-folder row and the button row are stacked top to
// bottom; refresh() at the end fills them.
TfrmCopieSicurezza::TfrmCopieSicurezza(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCopieSicurezza"));
    setWindowTitle(QStringLiteral("Copie di sicurezza"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 14, 16, 14);
    outer->setSpacing(10);
    outer->addLayout(DialogParts::instructionRow(
        QStringLiteral(
            "Il programma copia gli archivi, Taccuino.ini, Logo.bmp e unins000.dll nella cartella "
            "Backup al primo avvio di ogni giorno e alla chiusura, se qualcosa è cambiato. Restano "
            "le ultime copie e la più recente di ogni mese. Gli allegati restano nelle cartelle dove "
            "li tenete: non vengono copiati."),
        this));
    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("lblErrore"));
    m_failure->setWordWrap(true);
    ShellLook::setTextColour(m_failure, ShellLook::Palette::alert);
    outer->addWidget(m_failure);

    auto *copies = new QGroupBox(QStringLiteral("Copie"), this);
    auto *copiesColumn = new QVBoxLayout(copies);
    // firstNumber 2 right-aligns File, Record and Dimensione; Data and Tipo stay on the left.
    m_list = table(QStringLiteral("lstCopie"),
                   {QStringLiteral("Data"), QStringLiteral("Tipo"), QStringLiteral("File"),
                    QStringLiteral("Record"), QStringLiteral("Dimensione")},
                   2, copies);
    copiesColumn->addWidget(m_list);
    // Stretch factors 3 and 2 share the extra height between the snapshot list and the file list
    // in that ratio.
    outer->addWidget(copies, 3);

    auto *files = new QGroupBox(QStringLiteral("File della copia scelta"), this);
    auto *filesColumn = new QVBoxLayout(files);
    m_files =
        table(QStringLiteral("lstFile"),
              {QStringLiteral("File"), QStringLiteral("Record"), QStringLiteral("Dimensione")}, 1, files);
    filesColumn->addWidget(m_files);
    outer->addWidget(files, 2);

    auto *second = new QGroupBox(QStringLiteral("Seconda cartella (un disco USB, un altro disco)"), this);
    auto *secondRow = new QHBoxLayout(second);
    m_second = new QLineEdit(second);
    m_second->setObjectName(QStringLiteral("txtSecondaCartella"));
    m_second->setPlaceholderText(QStringLiteral("nessuna"));
    auto *browse = button(QStringLiteral("cmdSfogliaCartella"), QStringLiteral("folder-open"),
                          QStringLiteral("Sfoglia…"), second);
    auto *setSecond = button(QStringLiteral("cmdSecondaCartella"), QStringLiteral("document-save"),
                             QStringLiteral("Imposta"), second);
    secondRow->addWidget(m_second, 1);
    secondRow->addWidget(browse);
    secondRow->addWidget(setSecond);
    outer->addWidget(second);

    auto *row = new QHBoxLayout;
    auto *now = button(QStringLiteral("cmdCopiaOra"), QStringLiteral("document-save"),
                       QStringLiteral("Copia ora"), this);
    m_restoreAll = button(QStringLiteral("cmdRipristina"), QStringLiteral("document-revert"),
                          QStringLiteral("Ripristina tutto"), this);
    m_restoreOne = button(QStringLiteral("cmdRipristinaFile"), QStringLiteral("document-revert"),
                          QStringLiteral("Ripristina il file scelto"), this);
    m_verify =
        button(QStringLiteral("cmdVerifica"), QStringLiteral("edit-find"), QStringLiteral("Verifica"), this);
    auto *close =
        button(QStringLiteral("cmdChiudi"), QStringLiteral("window-close"), QStringLiteral("Chiudi"), this);
    row->addWidget(now);
    row->addWidget(m_restoreAll);
    row->addWidget(m_restoreOne);
    row->addWidget(m_verify);
    row->addStretch(1);
    row->addWidget(close);
    outer->addLayout(row);

    connect(now, &QPushButton::clicked, this, &TfrmCopieSicurezza::cmdCopiaOraClick);
    // Both restore buttons share one handler; the flag says whether only the file chosen in the
    // lower list is restored.
    connect(m_restoreAll, &QPushButton::clicked, this, [this] { cmdRipristinaClick(false); });
    connect(m_restoreOne, &QPushButton::clicked, this, [this] { cmdRipristinaClick(true); });
    connect(m_verify, &QPushButton::clicked, this, &TfrmCopieSicurezza::cmdVerificaClick);
    // Browsing only fills the field; focus moves to Imposta, and nothing is saved until it is
    // pressed.
    connect(browse, &QPushButton::clicked, this, [this, setSecond] {
        if (cmdSfogliaCartellaClick())
            setSecond->setFocus();
    });
    connect(setSecond, &QPushButton::clicked, this, &TfrmCopieSicurezza::cmdSecondaCartellaClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Choosing another snapshot refills the file list and resets the buttons.
    connect(m_list, &QTreeWidget::currentItemChanged, this, &TfrmCopieSicurezza::showFiles);
    // Restoring one file needs a file chosen in the lower list.
    connect(m_files, &QTreeWidget::currentItemChanged, this,
            [this] { m_restoreOne->setEnabled(m_files->currentItem() != nullptr); });
    resize(760, 620);
    refresh();
}

QString TfrmCopieSicurezza::folder() const
{
    // The store, the settings, the failure record and every action are all found from the program
    // folder given by env().
    return env().programFolder;
}

void TfrmCopieSicurezza::refresh()
{
    // listAll() returns the complete snapshots oldest first, plus the folders whose manifest
    // cannot be read now and any error reading the store itself.
    const SnapshotStore::Listing listing = SnapshotStore(storeFolder(folder())).listAll();
    QStringList problems;
    // Problems are gathered from three sources and shown together, one per line, in the alert
    // label.
    if (const std::optional<Failure> failure = lastFailure(folder()))
        problems << QStringLiteral("L'ultima copia automatica non è riuscita (%1): %2")
                        .arg(failure->time.toString(QStringLiteral("dd/MM/yyyy HH:mm")), failure->text);
    if (!listing.error.isEmpty())
        problems << QStringLiteral(
                        "La cartella Backup non si legge (%1): le copie non possono essere mostrate.")
                        .arg(listing.error);
    // One unreadable folder gets the singular sentence; two or more are joined with ", " into the
    // plural one.
    if (listing.unreadable.size() == 1)
        problems << QStringLiteral("La copia %1 ora non si legge (il suo elenco dei file non si apre): non è "
                                   "mostrata e non viene tolta.")
                        .arg(listing.unreadable.first());
    else if (listing.unreadable.size() > 1)
        problems << QStringLiteral(
                        "Le copie %1 ora non si leggono (il loro elenco dei file non si apre): non "
                        "sono mostrate e non vengono tolte.")
                        .arg(listing.unreadable.join(QStringLiteral(", ")));
    // The label stays hidden when there is nothing to report.
    m_failure->setVisible(!problems.isEmpty());
    m_failure->setText(problems.join(u'\n'));
    // The field is reloaded from the saved settings, so text typed but not set with Imposta is
    // lost.
    m_second->setText(Settings::load(folder()).secondFolder);

    // The name is taken before m_snapshots is replaced, because chosen() indexes m_snapshots by
    // the current row; the snapshot is chosen again by name below.
    const QString current = chosen() ? chosen()->name : QString();
    m_snapshots = listing.snapshots;
    // After reversing, row i of m_list holds m_snapshots[i], which chosen() depends on.
    std::reverse(m_snapshots.begin(), m_snapshots.end()); // newest first
    m_list->clear();
    for (const Snapshot &s : m_snapshots) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, whenText(s.manifest.time));
        item->setText(1, reasonText(s.manifest.reason));
        item->setText(2, countText(s.manifest.files.size()));
        item->setText(3, countText(s.manifest.totalRecords()));
        item->setText(4, sizeText(s.manifest.totalSize()));
        // Item cells need their own alignment; the header's alignment does not carry over to them.
        for (int c = 2; c < 5; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        if (s.name == current)
            m_list->setCurrentItem(item);
    }
    // When the earlier choice is gone, or nothing was chosen, the newest snapshot in row 0 is
    // chosen; an empty list leaves nothing chosen.
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // Called even when no currentItemChanged fired, as with an empty list, so the file list and
    // buttons always match the choice.
    showFiles();
}

const Snapshot *TfrmCopieSicurezza::chosen() const
{
    // -1 when no row is current.
    const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    // The pointer points into m_snapshots and is valid only until the next refresh() replaces the
    // list.
    return row >= 0 && row < m_snapshots.size() ? &m_snapshots[row] : nullptr;
}

void TfrmCopieSicurezza::showFiles()
{
    // Restoring one file starts disabled until a file is chosen; the whole-snapshot buttons follow
    // whether a snapshot is chosen.
    m_files->clear();
    const Snapshot *s = chosen();
    m_restoreAll->setEnabled(s != nullptr);
    m_verify->setEnabled(s != nullptr);
    m_restoreOne->setEnabled(false);
    if (!s)
        return;
    for (const FileEntry &f : s->manifest.files) {
        auto *item = new QTreeWidgetItem(m_files);
        item->setText(0, f.name);
        // A negative record count leaves the cell empty.
        item->setText(1, f.records >= 0 ? countText(f.records) : QString());
        item->setText(2, sizeText(f.size));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TfrmCopieSicurezza::cmdCopiaOraClick()
{
    // The lambda fills `out`, which is read only after runWithProgress returns.
    SnapshotOutcome out;
    runWithProgress(this, QStringLiteral("Copia di sicurezza in corso..."), [&] {
        SnapshotRequest r;
        r.reason = Reason::Manual;
        // A lockWaitMs of 2000 is requested; a Busy outcome is reported below as another copy of
        // the program at work.
        r.lockWaitMs = 2000;
        out = takeSnapshot(folder(), r);
    });
    // The list is refreshed before any message, so a snapshot made, or a failure recorded, shows
    // even when the message reports a problem.
    refresh();
    switch (out.status) {
    case SnapshotOutcome::Status::Busy:
        env().messages->show(
            this, MessageKind::Warning,
            QStringLiteral("Un'altra copia del programma sta facendo una copia di sicurezza: "
                           "riprovare tra poco."));
        return;
    case SnapshotOutcome::Status::Failed:
        env().messages->show(this, MessageKind::Error,
                             QStringLiteral("La copia di sicurezza non è riuscita: %1").arg(out.error));
        return;
    // Every other status counts as a snapshot made; only the second folder's result is still
    // checked.
    default:
        break;
    }
    // A non-empty secondError means the main store got the copy but the second folder did not.
    if (!out.secondError.isEmpty())
        env().messages->show(
            this, MessageKind::Warning,
            QStringLiteral("La copia è stata fatta, ma non nella seconda cartella: %1").arg(out.secondError));
    else
        env().messages->show(this, MessageKind::Information, QStringLiteral("Copia di sicurezza eseguita."));
}

void TfrmCopieSicurezza::cmdRipristinaClick(bool oneFile)
{
    // Returns quietly when no snapshot is chosen, or when one file is asked for and none is chosen
    // in the lower list.
    const Snapshot *s = chosen();
    if (!s || (oneFile && !m_files->currentItem()))
        return;
    // The name is copied because `s` points into m_snapshots, which refresh() replaces after the
    // restore.
    const QString name = s->name;
    // The file name from column 0 when restoring one file; nullopt asks for the whole snapshot.
    const std::optional<QString> only =
        oneFile ? std::optional<QString>(m_files->currentItem()->text(0)) : std::nullopt;
    const QString what =
        only ? QStringLiteral("%1 dalla copia del %2").arg(*only, whenText(s->manifest.time))
             : QStringLiteral("tutti i file della copia del %1").arg(whenText(s->manifest.time));
    // Declining the question leaves everything as it is.
    if (!env().messages->ask(this,
                             QStringLiteral("Ripristinare %1?\n\nI file attuali vengono prima salvati in una "
                                            "nuova copia di sicurezza, che resta a disposizione. Le altre "
                                            "copie del programma non devono lavorare sugli archivi.")
                                 .arg(what)))
        return;
    RestoreOutcome out;
    runWithProgress(this, QStringLiteral("Ripristino in corso..."),
                    [&] { out = restore(folder(), name, only); });
    refresh();
    // The snapshot made before the restore is opened only to show its time; if it cannot be
    // opened, a default Snapshot gives an invalid QDateTime, shown as an empty date.
    if (out.status == RestoreOutcome::Status::Restored)
        env().messages->show(
            this, MessageKind::Information,
            QStringLiteral("Ripristino eseguito (%1). Lo stato di prima è nella copia del %2.")
                .arg(out.restored.join(QStringLiteral(", ")),
                     whenText(SnapshotStore::open(QDir(storeFolder(folder())).filePath(out.beforeRestore))
                                  .value_or(Snapshot{})
                                  .manifest.time)));
    else
        env().messages->show(this, MessageKind::Error, out.error);
}

void TfrmCopieSicurezza::cmdVerificaClick()
{
    const Snapshot *s = chosen();
    if (!s)
        return;
    QStringList problems;
    // The path is copied so the work does not depend on `s` staying valid.
    const QString path = s->path;
    runWithProgress(this, QStringLiteral("Verifica in corso..."), [&] { problems = verify(path); });
    // An empty list of problems means every file matched the snapshot's manifest.
    if (problems.isEmpty())
        env().messages->show(this, MessageKind::Information,
                             QStringLiteral("La copia è integra: ogni file corrisponde al suo elenco."));
    else
        env().messages->show(this, MessageKind::Error,
                             QStringLiteral("La copia è danneggiata:\n%1").arg(problems.join(u'\n')));
}

bool TfrmCopieSicurezza::cmdSfogliaCartellaClick()
{
    // Starts where the field points, if it is a folder; a drive not plugged in starts from home.
    const QString current = m_second->text().trimmed();
    // An empty field, or a path that is not a folder now, starts the dialog from the home folder;
    // a cancelled dialog returns an empty string.
    const QString chosen = env().fileDialogs->getExistingDirectory(
        this, QStringLiteral("Scegliere la seconda cartella"),
        !current.isEmpty() && QFileInfo(current).isDir() ? current : QDir::homePath());
    if (chosen.isEmpty())
        return false;
    // Set with the button beside it, as a typed one.
    m_second->setText(QDir::toNativeSeparators(chosen));
    return true;
}

void TfrmCopieSicurezza::cmdSecondaCartellaClick()
{
    // An empty field is accepted and clears the second folder; a non-empty one must be a folder
    // reachable now.
    const QString path = m_second->text().trimmed();
    if (!path.isEmpty() && !QFileInfo(path).isDir()) {
        env().messages->show(this, MessageKind::Warning,
                             QStringLiteral("La cartella %1 non esiste o non è raggiungibile.").arg(path));
        return;
    }
    // A failed save is reported as a failed write to Taccuino.ini, where the settings live.
    if (!Settings::saveSecondFolder(folder(), path)) {
        env().messages->show(this, MessageKind::Error,
                             QStringLiteral("Impossibile scrivere in Taccuino.ini."));
        return;
    }
    env().messages->show(this, MessageKind::Information,
                         path.isEmpty()
                             ? QStringLiteral("Nessuna seconda cartella: le copie restano solo nella "
                                              "cartella Backup.")
                             : QStringLiteral("Da ora ogni copia viene fatta anche in %1.").arg(path));
}
