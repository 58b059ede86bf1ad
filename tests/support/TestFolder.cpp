/*
 * Gives each test a fresh temporary folder, installed as the environment's program folder, with
 * helpers that read, write and check files by name inside it and build paths whose subfolder is
 * missing or is a regular file.
 */
#include "TestFolder.h"

#include "platform/Platform.h"

#include <QFile>

TestFolder::TestFolder()
{
    // Starting from the current environment changes only the program folder and keeps every other
    // setting already installed.
    Environment e = Environment::current();
    e.programFolder = m_dir.path();
    Environment::install(e);
}

QByteArray TestFolder::read(const QString &name) const
{
    QFile f(file(name));
    // A file that is missing or cannot be opened reads as an empty array, the same as an empty
    // file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void TestFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

bool TestFolder::exists(const QString &name) const
{
    return QFile::exists(file(name));
}

QString TestFolder::placed(Place place, const QString &name) const
{
    if (place == Place::Here)
        return file(name);
    // A regular file named "ditta" makes any path beneath it fail; FolderGone skips this write, so
    // the subfolder is simply absent.
    if (place == Place::UnderFile)
        write(QStringLiteral("ditta"), "not a folder");
    return file(QStringLiteral("ditta/") + name);
}
