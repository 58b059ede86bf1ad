#include "TMisc.h"

#include "platform/Platform.h"

#include <QUrl>

void TMisc::Open(const QString &command)
{
    if (ShellService *shell = env().shell)
        shell->open(command);
}

QString TMisc::mailto(const QString &address)
{
    // Encoded, so a stored "?", "&" or "#" stays part of the address and never adds a subject,
    // a copy to someone else or a body.
    const QByteArray encoded = QUrl::toPercentEncoding(address, "@!$'()*+,;=");
    return u'"' + QStringLiteral("mailto:") + QString::fromLatin1(encoded) + u'"';
}
