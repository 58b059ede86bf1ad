/*
 * Turns an errno value into a short Italian phrase, grouping codes a user would act on alike (an
 * exceeded quota also reads as a full disk) and falling back to the bare number for any other
 * code.
 */
#include "SystemErrorText.h"

#include <cerrno>

QString systemErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("disco pieno");
    case EACCES:
    case EPERM:
        return QStringLiteral("permesso negato");
    case EROFS:
        return QStringLiteral("disco in sola lettura");
    case ENOENT:
        return QStringLiteral("file o cartella inesistente");
    case ENOTDIR:
        return QStringLiteral("non \u00E8 una cartella");
    case EIO:
        return QStringLiteral("errore di lettura o scrittura del disco");
    case ELOOP:
        return QStringLiteral("troppi collegamenti simbolici");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("troppi file aperti");
    default:
        // An unlisted code of 22, for example, gives "errore di sistema 22".
        return QStringLiteral("errore di sistema %1").arg(errorNumber);
    }
}
