#pragma once

#include <QtGlobal>
#include <functional>

// The two ways a file of fixed-size records is read from start to end, over any source of
// records: the read-ahead scan that visits each record in turn, and the threaded scan that works
// on whole blocks on several threads and hands them over in file order. Whatever fails (a read,
// a visit, a piece of work, a hand-over) is thrown unchanged, in file order: once every record
// or block before it has been visited or handed over, and none after it.
namespace RecordScan {

// Reads `count` records, from the 0-based record `first` on, into `into` (count * recordSize
// bytes), or throws. May be called from several threads at once.
using ReadRecords = std::function<void(qint64 first, qint64 count, char *into)>;

struct Source
{
    qint64 records = 0;
    qint64 recordSize = 1;
    ReadRecords read;
};

// Blocks of about this many bytes: large for the read-ahead, smaller for the threaded scan, so a
// block is still in the cache of the core that read it when it is worked on.
constexpr qint64 kReadAheadBlockBytes = 1 << 20;
constexpr qint64 kThreadBlockBytes = 256 << 10;
// How many whole records fit in a block of `bytes` (at least one).
qint64 recordsPerBlock(qint64 bytes, qint64 recordSize);

// Visits the records in file order with their 1-based positions, reading blocks of `perBlock`
// records one ahead of the visits on a thread of its own when there are more than two blocks.
// A visit returning false stops the scan: no later record is visited, and the answer is false.
using Visit = std::function<bool(qint64 position, const char *record)>;
bool inOrder(const Source &source, qint64 perBlock, const Visit &visit);

// Works on blocks of `perBlock` records on up to `threads` threads (one when there are at most
// two blocks). The thread that read a block hands it to `work` with a slot of its own
// (0 <= slot < slots(threads)) and the 1-based position of its first record; then `deliver`
// takes that slot's result over: once per block, one call at a time, in file order, and the slot
// is not used again before.
using Work = std::function<void(int slot, qint64 first, const char *records, qint64 count)>;
using Deliver = std::function<void(int slot)>;
void inBlocks(const Source &source, qint64 perBlock, int threads, const Work &work, const Deliver &deliver);
// How many slots inBlocks uses at most with `threads` threads.
int slots(int threads);
// The threads a scan is worth on this machine.
int threads();

} // namespace RecordScan
