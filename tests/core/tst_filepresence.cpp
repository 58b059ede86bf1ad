// Whether a file is there, told apart from not being able to tell: only a name missing from a
// folder that is there is missing.
#include "TestFolder.h"
#include "core/FilePresence.h"
#include "core/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using State = FilePresence::State;
// Needed so State can be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(FilePresence::State)

class TestFilePresence : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void look_data();
    void look();
    void listing();
};

// Present and Missing carry no reason text. Unknown carries the system's reason text for why
// presence could not be decided.
void TestFilePresence::look_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("why");
    QTest::newRow("a file") << "file" << State::Present << QString();
    QTest::newRow("a folder under the name") << "folder" << State::Present << QString();
    QTest::newRow("missing from its folder") << "missing" << State::Missing << QString();
    QTest::newRow("folder gone") << "gone" << State::Unknown << "file o cartella inesistente";
    QTest::newRow("folder is a file") << "underFile" << State::Unknown << "non \u00E8 una cartella";
    // A link to itself cannot be followed, whoever looks.
    QTest::newRow("a link that loops") << "loop" << State::Unknown << "troppi collegamenti simbolici";
}

// The "missing" kind creates nothing, so the name is absent from a folder that does exist.
void TestFilePresence::look()
{
    QFETCH(QString, kind);
    QFETCH(State, state);
    QFETCH(QString, why);
    TestFolder folder;
    QString path = folder.file(QStringLiteral("Clienti.pro"));
    if (kind == u"file")
        folder.write(QStringLiteral("Clienti.pro"), "x");
    else if (kind == u"folder")
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Clienti.pro")));
    else if (kind == u"gone")
        path = folder.placed(TestFolder::Place::FolderGone, QStringLiteral("Clienti.pro"));
    else if (kind == u"underFile")
        path = folder.placed(TestFolder::Place::UnderFile, QStringLiteral("Clienti.pro"));
    else if (kind == u"loop")
        QVERIFY(QFile::link(path, path));
    const FilePresence::Look found = FilePresence::look(path);
    QCOMPARE(found.state, state);
    // The reason must match as well, so an Unknown look is told apart by its cause.
    QCOMPARE(found.why(), why);
}

// The filter accepts every name. An empty folder must list with error 0, so empty is not confused
// with failure. The two broken placements must give ENOENT and ENOTDIR, not an empty list.
void TestFilePresence::listing()
{
    TestFolder folder;
    const auto all = [](const QString &) { return true; };
    const FolderListing empty = listFolder(folder.path(), EntryKind::Any, all);
    QCOMPARE(empty.errorNumber, 0); // empty, yet listed
    QVERIFY(empty.names.isEmpty());
    QCOMPARE(
        listFolder(folder.placed(TestFolder::Place::FolderGone, QString()), EntryKind::Any, all).errorNumber,
        ENOENT);
    QCOMPARE(
        listFolder(folder.placed(TestFolder::Place::UnderFile, QString()), EntryKind::Any, all).errorNumber,
        ENOTDIR);
}

QTEST_GUILESS_MAIN(TestFilePresence)
#include "tst_filepresence.moc"
