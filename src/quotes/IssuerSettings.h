#pragma once

#include "Taccuino.h"

class QWidget;

// Storing the issuer data when the quote window closes. The window closes whatever happens; a
// failure is told to the user, so the data typed are not lost without a word.
namespace IssuerSettings {

QString saveFailedMessage();

// Writes the issuer keys of Taccuino.ini in the program folder (all thirteen unless told) from the
// texts; on failure shows saveFailedMessage() as a warning over parent and returns false.
bool save(QWidget *parent, const Taccuino::IssuerTexts &texts,
          Taccuino::IssuerKeys keys = Taccuino::IssuerKeys().set());

// The warning shown when the quote window opens and the issuer data cannot be read; `why` is the
// reason in the user's words.
QString readFailedMessage(const QString &why);

} // namespace IssuerSettings
