#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

// What every in-process benchmark measures with: the best of several runs, and the baseline of
// reading the archive's bytes and nothing else.
namespace BenchTiming {

inline double bestMs(int runs, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

// Reads the whole file in 1 MiB blocks; the sum only keeps the reads from being optimised away.
inline long rawRead(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return -1;
    static char block[1 << 20];
    long total = 0;
    for (ssize_t got; (got = ::read(fd, block, sizeof block)) > 0;)
        total += long(got) + block[0];
    ::close(fd);
    return total;
}

} // namespace BenchTiming
