#pragma once

#include <QByteArray>

// SHA-256 of a stream of bytes, through the system's crypto library, which uses the processor's
// SHA instructions where there are any: several times faster than QCryptographicHash on large
// archives, where hashing would otherwise take longer than copying.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void add(const char *data, qint64 size);
    QByteArray hexResult(); // lower-case hex; ends the stream

private:
    struct Context;
    Context *m_context;
};
