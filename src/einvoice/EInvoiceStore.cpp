/*
 * Reads and updates the invoice settings and counters kept in the ini file, and turns a quote and
 * a customer card into a written invoice file. create builds and checks the invoice with the
 * proposed numbers first, so a refused invoice never touches the counters. Only then does it take
 * the file lock and reload the ini. It then settles the invoice and transmission numbers, rebuilds
 * and rechecks, renders the XML in memory, saves the advanced counters and writes the file last.
 * readSettings and proposal read the same ini without the lock, so what they show can be overtaken
 * before create runs.
 */
#include "EInvoiceStore.h"

#include "EInvoiceCheck.h"
#include "EInvoiceXml.h"
#include "core/IniFile.h"
#include "core/SafeFile.h"
#include "core/TextField.h"
#include "core/WorkstationGate.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace EInvoiceStore {
namespace {

// Milliseconds create keeps retrying the numbering lock before giving up; one value for every call
// in the process, changed only through setLockWaitMs.
int g_lockWaitMs = 10000;

const QString kRegime = QStringLiteral("Regime Fiscale");
const QString kModalita = QStringLiteral("Modalita Pagamento");
const QString kNatura = QStringLiteral("Natura Esenti");
const QString kRiferimento = QStringLiteral("Riferimento Normativo Esenti");
const QString kProgressivo = QStringLiteral("Ultimo Progressivo Invio");

// Each year has its own counter, e.g. 2024 gives "Ultimo Numero 2024"; a year with no key yet
// reads as 0, so its numbering starts again at 1.
QString numberKey(int year)
{
    return QStringLiteral("Ultimo Numero %1").arg(year);
}

// A missing, non-numeric, zero or negative value reads as 0, so the next number derived from it is
// 1.
qint64 counter(const IniFile &ini, const QString &key)
{
    bool ok = false;
    const qint64 n = ini.value(section(), key).toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

// A blank stored regime, payment mode or nature keeps the Settings default; the regulatory
// reference has no default and is taken as stored, blank included.
Settings settingsOf(const IniFile &ini)
{
    Settings s;
    auto take = [&](const QString &key, QString &target) {
        const QString v = ini.value(section(), key).trimmed();
        if (!v.isEmpty())
            target = v;
    };
    take(kRegime, s.regime);
    take(kModalita, s.modalita);
    take(kNatura, s.natura);
    s.riferimento = ini.value(section(), kRiferimento).trimmed();
    return s;
}

// An exclusive lock on a small file beside Taccuino.ini, held while the numbers are handed out.
class NumberingLock
{
public:
    // Closing the descriptor drops the lock, so the lock lasts exactly as long as this object,
    // which create keeps until it returns.
    ~NumberingLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    QString take(const QString &iniPath)
    {
        const QByteArray path = QFile::encodeName(iniPath + QStringLiteral(".lock"));
        // O_NOFOLLOW makes the open fail when the lock path is a symbolic link; mode 0666, less
        // the umask, lets other users of a shared folder open the same lock file.
        m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
        if (m_fd < 0)
            return QStringLiteral("impossibile aprire %1: %2")
                .arg(QFile::decodeName(path), QString::fromLocal8Bit(std::strerror(errno)));
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            // Zero start and length lock the whole file; an F_OFD lock belongs to the open file
            // description, so two opens even within one process exclude each other.
            struct flock fl = {};
            fl.l_type = F_WRLCK;
            fl.l_whence = SEEK_SET;
            if (::fcntl(m_fd, F_OFD_SETLK, &fl) == 0)
                return {};
            // Only EAGAIN and EACCES mean another holder and are retried; any other error, or a
            // wait past g_lockWaitMs, returns the same busy message.
            if ((errno != EAGAIN && errno != EACCES) || waited.elapsed() > g_lockWaitMs)
                return QStringLiteral("la numerazione \u00E8 occupata da un'altra postazione, riprovare");
            pauseBeforeAskingAgain();
        }
    }

private:
    int m_fd = -1;
};

// Nothing is written here: with "Ultimo Numero 2024=7" and "Ultimo Progressivo Invio=41", a 2024
// date gives "8" and "00042".
Numbers nextNumbers(const IniFile &ini, const QDate &date)
{
    return {QString::number(counter(ini, numberKey(date.year())) + 1),
            progressivoText(counter(ini, kProgressivo) + 1)};
}

// QChar::isDigit also accepts non-ASCII digits, hence the extra range test; "12" passes, while
// "12/A" or " 12" give an empty result, which create treats as a number it does not count.
QString plainNumber(const QString &numero)
{
    for (const QChar c : numero) {
        if (!c.isDigit() || c.unicode() > 0x7F)
            return {};
    }
    return numero;
}

} // namespace

void setLockWaitMs(int ms)
{
    g_lockWaitMs = ms;
}

// On a load failure the codes stay at their defaults and the loader's reason is passed on.
Settings readSettings(const QString &iniPath)
{
    IniFile ini;
    QString why;
    if (!ini.load(iniPath, &why)) {
        Settings s;
        s.read = false;
        s.why = why;
        return s;
    }
    return settingsOf(ini);
}

EInvoice::Choices proposedChoices(const Settings &settings, const Record &quote, const Record &customer,
                                  const QDate &date)
{
    EInvoice::Choices c;
    c.data = date;
    c.regime = settings.regime;
    c.modalita = settings.modalita;
    c.natura = settings.natura;
    c.riferimento = settings.riferimento;
    c.codiceDestinatario = EInvoice::cardRecipientCode(customer);
    c.pec = EInvoice::cardPec(customer);
    c.bollo = EInvoice::bolloDueByDefault(quote);
    return c;
}

// Read without the lock: the numbers shown can be taken by another copy meanwhile, and create
// works them out again under the lock.
Numbers proposal(const QString &iniPath, const QDate &date)
{
    IniFile ini;
    Numbers none;
    if (!ini.load(iniPath, &none.why)) {
        none.read = false;
        return none;
    }
    return nextNumbers(ini, date);
}

QString progressivoText(qint64 counter)
{
    // Zero-padded to five digits, 42 becomes "00042"; create refuses counters above 99999, so the
    // text never grows longer.
    return QStringLiteral("%1").arg(counter, 5, 10, QChar(u'0'));
}

QString fileName(const QString &issuerVat, const QString &progressivo)
{
    return QStringLiteral("IT%1_%2.xml").arg(issuerVat, progressivo);
}

Outcome create(const Record &quote, const Record &customer, const Request &request)
{
    Outcome out;
    IniFile ini;
    if (!ini.load(request.iniPath)) {
        out.error = QStringLiteral("impossibile leggere %1").arg(request.iniPath);
        return out;
    }
    // First the check with the numbers as they stand: a refusal moves no counter.
    EInvoice::Choices choices = request.choices;
    // These numbers only give the first check a complete invoice; both are replaced once the lock
    // is held.
    const Numbers proposed = nextNumbers(ini, choices.data);
    // A blank or whitespace-only number means the program picks the next one of the year.
    const bool automatic = TextField::trim(choices.numero).isEmpty();
    if (automatic)
        choices.numero = proposed.numero;
    choices.progressivo = proposed.progressivo;
    EInvoice::Built built = EInvoice::build(quote, customer, choices);
    out.problems = built.problems + EInvoice::check(built.invoice);
    if (EInvoice::hasErrors(out.problems))
        return out;

    NumberingLock lock;
    const QString lockError = lock.take(request.iniPath);
    if (!lockError.isEmpty()) {
        out.error = lockError;
        return out;
    }
    // Read again under the lock: another copy may have handed out numbers meanwhile.
    if (!ini.load(request.iniPath)) {
        out.error = QStringLiteral("impossibile leggere %1").arg(request.iniPath);
        return out;
    }
    const int year = choices.data.year();
    qint64 lastNumber = counter(ini, numberKey(year));
    const QString typed = plainNumber(choices.numero);
    if (automatic) {
        choices.numero = QString::number(++lastNumber);
    } else if (!typed.isEmpty()) {
        const qint64 n = typed.toLongLong();
        if (n <= lastNumber) {
            out.problems.append(
                {QStringLiteral("numero"), QStringLiteral("Numero"),
                 QStringLiteral("Il numero %1 \u00E8 gi\u00E0 stato assegnato a una fattura del %2: "
                                "l'ultimo numero dato \u00E8 %3 (Numero).")
                     .arg(choices.numero)
                     .arg(year)
                     .arg(lastNumber),
                 false});
            return out;
        }
        lastNumber = n;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(request.outDir)) {
        out.error = QStringLiteral("impossibile creare la cartella %1").arg(request.outDir);
        return out;
    }
    // The transmission counter is one for all years, unlike the invoice numbers.
    qint64 transmission = counter(ini, kProgressivo);
    QString path;
    do {
        ++transmission;
        if (transmission > 99999) {
            out.error = QStringLiteral("i progressivi di invio sono esauriti (99999)");
            return out;
        }
        choices.progressivo = progressivoText(transmission);
        path = QDir(request.outDir).filePath(fileName(built.invoice.cedente.partitaIva, choices.progressivo));
        // A file of this name is never replaced: whatever is there, the next number is taken.
    } while (QFileInfo::exists(path) || QFileInfo(path).isSymLink());

    // The numbers may now differ from the first pass, so the invoice is built and checked again; a
    // refusal here still moves no counter, as nothing has been saved.
    built = EInvoice::build(quote, customer, choices);
    out.problems = built.problems + EInvoice::check(built.invoice);
    if (EInvoice::hasErrors(out.problems))
        return out;
    // Rendering into memory lets a writer failure show up before any counter is spent.
    QBuffer xml;
    xml.open(QIODevice::WriteOnly);
    QString xmlError;
    if (!EInvoice::writeXml(built.invoice, xml, &xmlError)) {
        out.error = xmlError;
        return out;
    }

    // The numbers are spent before the file exists: a failure afterwards leaves a gap, never a
    // number given twice.
    if (automatic || !typed.isEmpty())
        ini.setValue(section(), numberKey(year), QString::number(lastNumber));
    ini.setValue(section(), kProgressivo, QString::number(transmission));
    if (request.remember) {
        ini.setValue(section(), kRegime, request.remember->regime);
        ini.setValue(section(), kModalita, request.remember->modalita);
        ini.setValue(section(), kNatura, request.remember->natura);
        ini.setValue(section(), kRiferimento, request.remember->riferimento);
    }
    // The save happens while the lock is still held, so the next copy to get the lock reads the
    // advanced counters.
    if (!ini.save(request.iniPath)) {
        out.error = QStringLiteral("impossibile aggiornare la numerazione in %1").arg(request.iniPath);
        return out;
    }
    // Reported even when the file write below fails, since these numbers are already spent.
    out.numero = choices.numero;
    out.progressivo = choices.progressivo;
    const SafeFile::Result written = SafeFile::write(path, xml.data());
    if (!written) {
        out.error = written.error;
        return out;
    }
    out.written = true;
    out.file = path;
    return out;
}

} // namespace EInvoiceStore
