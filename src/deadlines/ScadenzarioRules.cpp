/*
 * Holds the rules of a deadline card: the choice lists for day, month, hour and minutes, month
 * names read back as numbers, and a date and time composed from them. It also gives the texts of a
 * new card and which fields a duplicate resets. checkSave tests the card's fields one by one and
 * returns at the first failure, with its message and the field to focus. Only a passing check
 * carries the year, date and time that complete then writes into the record, so complete must
 * follow a successful checkSave.
 */
#include "ScadenzarioRules.h"

#include "ScadenzarioRecord.h"
#include "core/Numbers.h"
#include "core/Record.h"
#include "core/TextField.h"

#include <QDate>

using namespace Scadenzario;

namespace ScadenzarioRules {
namespace {

// Zero-pads to two digits, so (0, 23) gives "00" to "23". A range with from greater than to gives
// an empty list.
QStringList twoDigits(int from, int to)
{
    QStringList items;
    for (int i = from; i <= to; ++i)
        items << QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
    return items;
}

// Accepts only ASCII 0 to 9. Empty text counts as not all digits, so an empty notice or year is
// refused too.
bool allDigits(QStringView text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !text.isEmpty();
}

QString warningMissing(const char *what)
{
    return QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare ") +
           QString::fromUtf8(what);
}

const QString kValidDate =
    QStringLiteral("Per poter salvare la scheda \u00E8 necessario indicare una data valida.");

// The message kind is Warning unless a caller chooses otherwise. checkSave passes Plain only for a
// date that does not exist.
SaveCheck refuse(int focus, const QString &message, MessageKind kind = MessageKind::Warning)
{
    SaveCheck check;
    check.kind = kind;
    check.message = message;
    check.focus = focus;
    return check;
}

} // namespace

// No trimming is done here: " 2024" is five characters and fails. "0000" passes, and a later date
// check turns it away.
bool isYear(const QString &text)
{
    return text.size() == 4 && allDigits(text);
}

QString yearWarning()
{
    return QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
}

// Appends the suffix to the year as given, for example "2024" followed by the suffix of the
// deadline files.
QString fileName(const QString &year)
{
    return year + QLatin1StringView(fileSuffix());
}

QString caption()
{
    return QStringLiteral(" Quadrivo - Scadenzario e appuntamenti");
}

// Gives the base caption followed by " anno 2024" for year "2024".
QString caption(const QString &year)
{
    return caption() + QStringLiteral(" anno ") + year;
}

QStringList days()
{
    return twoDigits(1, 31);
}

QStringList months()
{
    return {QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
            QStringLiteral("Aprile"),  QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
            QStringLiteral("Luglio"),  QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
            QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre")};
}

QStringList hours()
{
    return twoDigits(0, 23);
}

QStringList minutes()
{
    return twoDigits(0, 59);
}

// The name is trimmed and compared ignoring case, so " marzo" gives 3. A name that is not in the
// list gives 0.
int monthNumber(QStringView name)
{
    const QString lower = TextField::trim(name).toLower();
    const QStringList names = months();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).toLower() == lower)
            return i + 1;
    }
    return 0;
}

// Only the month is zero-padded. Day "5", month "Marzo" and year "2024" give "5/03/2024", which
// isValidDate rejects for its length. An unknown month becomes "00".
QString composeDate(const QString &day, const QString &month, const QString &year)
{
    return TextField::trim(day) + u'/' + QStringLiteral("%1").arg(monthNumber(month), 2, 10, QChar(u'0')) +
           u'/' + TextField::trim(year);
}

// Nothing is padded here, which is why checkSave first requires two characters for both the hour
// and the minutes.
QString composeTime(const QString &hour, const QString &minutes)
{
    return TextField::trim(hour) + u':' + TextField::trim(minutes);
}

bool isValidDate(const QString &date)
{
    // Exactly dd/mm/yyyy in digits; QDate refuses 31 April, 29 February of common years and year 0.
    if (date.size() != 10 || date.at(2) != u'/' || date.at(5) != u'/')
        return false;
    const QStringView d(date);
    if (!allDigits(d.sliced(0, 2)) || !allDigits(d.sliced(3, 2)) || !allDigits(d.sliced(6, 4)))
        return false;
    // "05/03/2024" reaches QDate::isValid(2024, 3, 5) and passes.
    return QDate::isValid(d.sliced(6, 4).toInt(), d.sliced(3, 2).toInt(), d.sliced(0, 2).toInt());
}

// Whatever form the text has is passed on to normalizeAmount. Text with no form becomes "0,00".
QString amountOnLeave(const QString &text)
{
    const QString zero = QStringLiteral("0,00");
    const std::optional<QString> form = Numbers::roundedForm(TextField::trim(text), 4);
    // A pasted 1E20 has no form in plain digits; with ",00" after it, it would read as nothing.
    if (!form || form->contains(u'E'))
        return zero;
    return Numbers::normalizeAmount(*form);
}

// These are the texts of a new card: "00" for both parts of the time, "0,00" for the amount, and
// empty for every other field.
QString newText(int field)
{
    switch (field) {
    case OreApp:
    case MinutiApp:
        return QStringLiteral("00");
    case Costo:
        return QStringLiteral("0,00");
    default:
        return {};
    }
}

// A duplicate goes back to an empty day and month and a 00:00 time. It cannot be saved until a day
// and month are chosen again, because an empty day is refused first.
bool resetByDuplicate(int field)
{
    return field == Giorno || field == Mese || field == OreApp || field == MinutiApp;
}

Record newCard()
{
    Record card(layout());
    for (int field = 0; field < layout().fieldCount(); ++field)
        card.setText(field, newText(field));
    return card;
}

// All other fields are kept, including Anno, Data and Ora, until a save rewrites them through
// complete.
Record duplicate(const Record &card)
{
    Record copy = card;
    for (int field = 0; field < layout().fieldCount(); ++field) {
        if (resetByDuplicate(field))
            copy.setText(field, newText(field));
    }
    return copy;
}

// The checks run in a fixed order, and the first failure decides the message and the field that
// takes the focus. For example, day "31", month "Aprile" and year "2024" pass every presence
// check, compose "31/04/2024" and are refused as a date that does not exist, with the focus on
// Giorno.
SaveCheck checkSave(const Record &card)
{
    const auto text = [&card](int field) { return TextField::trim(card.text(field)); };
    const QString day = text(Giorno);
    const QString hour = text(OreApp);
    const QString mins = text(MinutiApp);

    if (day.isEmpty())
        return refuse(Giorno, warningMissing("il giorno della scadenza."));
    if (day.size() < 2)
        return refuse(Giorno, warningMissing("il giorno della scadenza usando due cifre."));
    if (text(Mese).isEmpty())
        return refuse(Mese, warningMissing("il mese della scadenza."));
    if (hour.isEmpty())
        return refuse(OreApp, warningMissing("l'ora dell'appuntamento."));
    if (mins.isEmpty())
        return refuse(MinutiApp, warningMissing("i minuti dell'ora dell'appuntamento."));
    if (hour.size() < 2)
        return refuse(OreApp, warningMissing("l'ora dell'appuntamento usando due cifre."));
    if (mins.size() < 2)
        return refuse(MinutiApp, warningMissing("i minuti dell'ora dell'appuntamento usando due cifre."));
    // Only typed keys are filtered: pasted letters would make the notice unreadable when the
    // imminent deadlines are counted, so they are refused like an empty field.
    if (!allDigits(text(Avviso)))
        return refuse(Avviso, warningMissing("i giorni di preavviso."));
    if (text(Pagatore).isEmpty())
        return refuse(Pagatore, warningMissing("il nome del contatto."));
    if (text(Dettagli).isEmpty())
        return refuse(Dettagli, warningMissing("la causale della scadenza."));

    SaveCheck check;
    check.time = composeTime(hour, mins);
    // An empty month is refused earlier. This catches a month text that names no month, which
    // composeDate would turn into "00".
    if (monthNumber(card.text(Mese)) == 0)
        return refuse(Mese, QStringLiteral("Attenzione: selezionare il mese dal menu a cascata.\n\r\n\r") +
                                kValidDate);
    check.date = composeDate(day, card.text(Mese), card.text(Anno));
    if (!isValidDate(check.date))
        return refuse(Giorno,
                      QStringLiteral("Attenzione: la data ") + check.date +
                          QStringLiteral(" non esiste.\n\r\n\r") + kValidDate,
                      MessageKind::Plain);
    // The year is not checked on its own here. Reaching this line means the composed date passed
    // isValidDate, so the trimmed year is four digits.
    check.year = text(Anno);
    check.ok = true;
    return check;
}

// The check must come from a checkSave that passed, because a refused check carries no year, date
// or time.
void complete(Record &card, const SaveCheck &check)
{
    card.setText(Anno, check.year);
    card.setText(Data, check.date);
    card.setText(Ora, check.time);
}

} // namespace ScadenzarioRules
