#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The names in a folder, read so that a listing that fails (no right to read the folder, an I/O
// error on a network share) is told with its reason instead of passing for a shorter one.
struct FolderListing
{
    QStringList names;   // sorted by name, case counting
    int errorNumber = 0; // why the folder could not be listed whole; 0 when it was
};

enum class EntryKind {
    Any,
    File, // regular files and links to them, as QDir::Files selects
};

// The entries of `folder` but "." and "..", of `kind`, whose name `keep` accepts (asked before
// any further look at the entry).
FolderListing listFolder(const QString &folder, EntryKind kind,
                         const std::function<bool(const QString &name)> &keep);
