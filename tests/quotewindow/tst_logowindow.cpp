/*
 * Tests the logo window TfrmLogo and the LogoFile helpers against a TestFolder and a FakePlatform,
 * both created before the window, since Logo.bmp is expected to be read and written inside the
 * folder and file dialogs and messages are scripted and recorded by the platform. Showing the
 * window loads Logo.bmp or falls back to DefaultLogo::image() without a message. "btnSfoglia"
 * loads a JPEG or bitmap chosen through the fake dialog, "btnCancLogo" and "imgEuro" swap in a
 * blank or the default picture, and "btnApplica" stores the picture as a BMP and accepts.
 * "Annulla" and closing write nothing, and a failed write warns and keeps the window open.
 */
#include "FakePlatform.h"
#include "TestFolder.h"
#include "WindowShot.h"
#include "WindowTestKit.h"
#include "quotes/DefaultLogo.h"
#include "quotes/TfrmLogo.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

namespace {

// Name of the stored logo relative to the test folder; every test reaches it through folder.file,
// folder.read or folder.exists.
const QString kLogo = QStringLiteral("Logo.bmp");

// A picture whose halves differ, so a mirrored or shifted copy would not pass for it.
QImage twoColours(int width, int height)
{
    // RGB32 so that pictures read back and passed through rgb() can be compared to it directly.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    QPainter p(&picture);
    // Left half green, right half red: for 120x60, x 0..59 is green and x 60..119 red, which the
    // checks at (10,30) and (110,30) rely on.
    p.fillRect(0, 0, width / 2, height, QColor(20, 160, 40));
    return picture;
}

QImage rgb(const QImage &picture)
{
    // Brings a picture read back from BMP or JPEG to the format twoColours builds, so QCOMPARE
    // compares pixels and not storage formats.
    return picture.convertToFormat(QImage::Format_RGB32);
}

// JPEG is lossy: colours are compared with some slack.
bool near(QColor a, QColor b)
{
    // Sum of the absolute channel differences must stay under 40: (25,150,45) against (20,160,40)
    // gives 5+10+5 = 20 and passes.
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 40;
}

} // namespace

class TestLogoWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { WindowTestKit::useProgramLook(); }
    void defaultLogoIsABlueEuroSign();
    void showingLoadsLogoBmpOrTheDefault_data();
    void showingLoadsLogoBmpOrTheDefault();
    void chosenPictureIsStoredAsABitmap_data();
    void chosenPictureIsStoredAsABitmap();
    void unreadableOrCancelledChoice();
    void blankAndDefaultPictures();
    void annullaWritesNothing();
    void writeFailureWarnsAndKeepsThePicture();
    void transparentPicturesAreStoredOnWhite();
    void shots();

private:
    static QPushButton *button(TfrmLogo &window, const char *name)
    {
        // qFatal stops the run with the missing name instead of a null dereference in the test.
        auto *b = window.findChild<QPushButton *>(QString::fromLatin1(name));
        if (!b)
            qFatal("missing %s", name);
        return b;
    }
};

void TestLogoWindow::defaultLogoIsABlueEuroSign()
{
    const QImage logo = DefaultLogo::image();
    // The built-in logo has a fixed size of 297x184, which is also the size LogoFile::load()
    // reports when Logo.bmp is unusable.
    QCOMPARE(logo.size(), QSize(297, 184));
    int blue = 0;
    int other = 0;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            const QColor c = logo.pixelColor(x, y);
            if (c == Qt::white)
                continue;
            // Strongly blue pixels count as blue, pixels with less blue than red or green count as
            // other, and pale bluish pixels in between count as neither.
            if (c.blue() > c.red() + 60 && c.blue() > c.green() + 30)
                ++blue;
            else if (c.blue() < c.red() || c.blue() < c.green()) // edges fade to white, still bluish
                ++other;
        }
    }
    // A sign of a good size, all blue, on white; the bow's inside and the corners stay white.
    QVERIFY2(blue > logo.width() * logo.height() / 10, qPrintable(QString::number(blue)));
    QCOMPARE(other, 0);
    QCOMPARE(logo.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(logo.pixelColor(296, 183), QColor(Qt::white));
    // Checks (178, 92), right of the centre, which must be white.
    QCOMPARE(logo.pixelColor(297 / 2 + 30, 184 / 2), QColor(Qt::white));
}

void TestLogoWindow::showingLoadsLogoBmpOrTheDefault_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("usable");
    QByteArray bmp;
    {
        // The BMP bytes are built in memory; "damaged" keeps only their first 30, "missing" writes
        // no file and "not a picture" writes 4 bytes of text.
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        twoColours(40, 20).save(&buffer, "BMP");
    }
    QTest::newRow("Logo.bmp") << bmp << true;
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("damaged") << bmp.left(30) << false;
    QTest::newRow("not a picture") << QByteArray("Logo") << false;
}

void TestLogoWindow::showingLoadsLogoBmpOrTheDefault()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, usable);
    TestFolder folder;
    FakePlatform platform;
    // An empty row means no Logo.bmp at all, not an empty file.
    if (!stored.isEmpty())
        folder.write(kLogo, stored);
    TfrmLogo window;
    window.show();
    // Any unusable file gives the default picture, both in the window and from LogoFile::load(),
    // and no message is shown.
    QCOMPARE(rgb(window.picture()), usable ? twoColours(40, 20) : DefaultLogo::image());
    QCOMPARE(LogoFile::load().size(), usable ? QSize(40, 20) : QSize(297, 184));
    QCOMPARE(platform.messages.shown.size(), 0);
    // The label must show a pixmap in every case, the default included.
    QVERIFY(!window.findChild<QLabel *>(QStringLiteral("imgLogo"))->pixmap().isNull());
}

void TestLogoWindow::chosenPictureIsStoredAsABitmap_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("jpeg") << QStringLiteral("logo.jpg") << QByteArray("JPG");
    QTest::newRow("jpeg, long suffix") << QStringLiteral("logo.jpeg") << QByteArray("JPG");
    // The JPEG rows use both suffixes the file dialog filter offers; the bitmap row can be
    // compared exactly.
    QTest::newRow("bitmap") << QStringLiteral("logo.bmp") << QByteArray("BMP");
}

void TestLogoWindow::chosenPictureIsStoredAsABitmap()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, format);
    TestFolder folder;
    FakePlatform platform;
    // Not the advised size: the picture is stored as it is, not stretched.
    const QImage original = twoColours(120, 60);
    // The picture to choose is written under the test name and handed to the fake dialog as the
    // next answer.
    QVERIFY(original.save(folder.file(fileName), format.constData()));
    platform.fileDialogs.chooseNext(folder.file(fileName));

    TfrmLogo window;
    window.show();
    button(window, "btnSfoglia")->click();

    // Exactly one dialog request, with the title and filter the user sees.
    QCOMPARE(platform.fileDialogs.requests.size(), 1);
    QCOMPARE(platform.fileDialogs.requests[0].title,
             QStringLiteral("Selezionare il logo della Ditta in formato Jpeg o Bitmap."));
    QCOMPARE(platform.fileDialogs.requests[0].filter,
             QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
    QCOMPARE(window.picture().size(), QSize(120, 60));

    button(window, "btnApplica")->click();
    QCOMPARE(platform.messages.shown.size(), 0);
    QCOMPARE(window.result(), int(QDialog::Accepted));

    // The stored file starts with the BMP signature whatever format was chosen, so a JPEG is
    // converted on Applica.
    QVERIFY(folder.read(kLogo).startsWith("BM"));
    QImageReader reader(folder.file(kLogo));
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage stored = reader.read();
    QCOMPARE(stored.size(), QSize(120, 60));
    QVERIFY(near(stored.pixelColor(10, 30), QColor(20, 160, 40)));
    QVERIFY(near(stored.pixelColor(110, 30), QColor(200, 30, 30)));
    // Only a bitmap round-trips exactly; JPEG colours were checked with near().
    if (format == "BMP")
        QCOMPARE(rgb(stored), original);
}

void TestLogoWindow::unreadableOrCancelledChoice()
{
    TestFolder folder;
    FakePlatform platform;
    twoColours(40, 20).save(folder.file(kLogo), "BMP");
    folder.write(QStringLiteral("rotto.jpg"), QByteArray("\xFF\xD8\xFF not really a JPEG"));

    TfrmLogo window;
    window.show();
    // Cancelling the file dialog changes nothing.
    platform.fileDialogs.chooseNext(QString());
    button(window, "btnSfoglia")->click();
    QCOMPARE(rgb(window.picture()), twoColours(40, 20));

    // A file that is no picture falls back to the built-in logo.
    platform.fileDialogs.chooseNext(folder.file(QStringLiteral("rotto.jpg")));
    button(window, "btnSfoglia")->click();
    QCOMPARE(rgb(window.picture()), DefaultLogo::image());
    QCOMPARE(platform.messages.shown.size(), 0);
}

void TestLogoWindow::blankAndDefaultPictures()
{
    TestFolder folder;
    FakePlatform platform;
    twoColours(40, 20).save(folder.file(kLogo), "BMP");
    {
        TfrmLogo window;
        window.show();
        // The blank picture is stored as a 2x2 bitmap; the loop maps i = 0..3 to (0,0), (1,0),
        // (0,1), (1,1).
        button(window, "btnCancLogo")->click();
        button(window, "btnApplica")->click();
    }
    QImage stored(folder.file(kLogo));
    QCOMPARE(stored.size(), QSize(2, 2));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(stored.pixelColor(i % 2, i / 2), QColor(Qt::white));

    {
        TfrmLogo window;
        window.show();
        // "imgEuro" restores the built-in logo, which Applica then stores in place of the blank
        // one.
        button(window, "imgEuro")->click();
        QCOMPARE(rgb(window.picture()), DefaultLogo::image());
        button(window, "btnApplica")->click();
    }
    QCOMPARE(rgb(QImage(folder.file(kLogo))), DefaultLogo::image());
}

void TestLogoWindow::annullaWritesNothing()
{
    TestFolder folder;
    FakePlatform platform;
    {
        TfrmLogo window;
        window.show();
        button(window, "btnCancLogo")->click();
        // Annulla rejects and, with no Logo.bmp before, creates none.
        button(window, "btnAnnulla")->click();
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }
    QVERIFY(!folder.exists(kLogo));

    twoColours(40, 20).save(folder.file(kLogo), "BMP");
    const QByteArray before = folder.read(kLogo);
    TfrmLogo window;
    window.show();
    button(window, "imgEuro")->click();
    // Closing the window after choosing the default leaves the stored bytes unchanged.
    window.close();
    QCOMPARE(folder.read(kLogo), before);
}

void TestLogoWindow::writeFailureWarnsAndKeepsThePicture()
{
    TestFolder folder;
    FakePlatform platform;
    // A folder in the way of Logo.bmp: the write fails even for root.
    QVERIFY(QDir(folder.path()).mkdir(kLogo));
    const QString chosen = folder.file(QStringLiteral("scelto.bmp"));
    twoColours(40, 20).save(chosen, "BMP");
    platform.fileDialogs.chooseNext(chosen);

    TfrmLogo window;
    window.show();
    button(window, "btnSfoglia")->click();
    button(window, "btnApplica")->click();

    // One warning that names Logo.bmp; the window stays open and keeps the chosen picture.
    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].kind, MessageKind::Warning);
    QVERIFY(platform.messages.shown[0].text.startsWith(QStringLiteral("Attenzione: ")));
    QVERIFY(platform.messages.shown[0].text.contains(kLogo));
    // Still open on the user's picture, ready for another try or "Annulla".
    QVERIFY(window.isVisible());
    QCOMPARE(rgb(window.picture()), twoColours(40, 20));
    QVERIFY(QFileInfo(folder.file(kLogo)).isDir());
    // Only the chosen file is a regular file in the folder, so the failed save leaves no other
    // file behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("scelto.bmp")});
}

void TestLogoWindow::transparentPicturesAreStoredOnWhite()
{
    TestFolder folder;
    // Fully transparent except one opaque blue pixel.
    QImage see(10, 10, QImage::Format_ARGB32);
    see.fill(Qt::transparent);
    see.setPixelColor(2, 2, QColor(0, 0, 255));
    QVERIFY(LogoFile::save(see));
    const QImage stored(folder.file(kLogo));
    // Transparent pixels come back white while the opaque blue pixel keeps its colour.
    QCOMPARE(stored.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(stored.pixelColor(2, 2), QColor(0, 0, 255));
    // Saving a null picture reports failure.
    QVERIFY(!LogoFile::save(QImage()));
}

void TestLogoWindow::shots()
{
    TestFolder folder;
    FakePlatform platform;
    TfrmLogo window;
    window.show();
    WindowShot::keep(&window, QStringLiteral("TfrmLogo"));
    // When QUADRIVO_SHOTS names a folder, the default logo is saved there as a PNG besides the
    // window shot.
    const QString shots = qEnvironmentVariable("QUADRIVO_SHOTS");
    if (!shots.isEmpty())
        DefaultLogo::image().save(QDir(shots).filePath(QStringLiteral("DefaultLogo.png")));
}

QTEST_MAIN(TestLogoWindow)
#include "tst_logowindow.moc"
