#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QTemporaryDir>

// A fresh program folder for one test, installed as the environment's program folder.
class TestFolder
{
public:
    TestFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    QByteArray read(const QString &name) const;
    void write(const QString &name, const QByteArray &bytes) const;
    bool exists(const QString &name) const;

    // Where a file is looked for: here; in a subfolder that is not there (a share that dropped);
    // or under a regular file, which fails with ENOTDIR even for root.
    enum class Place { Here, FolderGone, UnderFile };
    QString placed(Place place, const QString &name) const;

private:
    QTemporaryDir m_dir;
};

Q_DECLARE_METATYPE(TestFolder::Place)
