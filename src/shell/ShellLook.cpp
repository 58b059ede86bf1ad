/*
 * Free functions that give the program's windows their common look: a process-wide icon theme and
 * font, style-sheet text built from the Palette colours, picture labels drawn from resources or
 * the icon theme, the header band, and the frame flags and placement of windows. None keeps state
 * between calls. applyProgramLook changes the whole application; the others change only the
 * widgets they are given or create.
 */
#include "ShellLook.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWidget>

namespace ShellLook {

void applyProgramLook()
{
    // Some platforms (offscreen among them) name no icon folders of their own.
    QStringList paths = QIcon::themeSearchPaths();
    // Each shared icons folder found is appended after the platform's own folders, skipping any
    // already listed, so theme lookup still finds icons where the platform names none.
    for (const QString &folder : QStandardPaths::locateAll(
             QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory)) {
        if (!paths.contains(folder))
            paths << folder;
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("breeze"));
    const QString sans = QStringLiteral("Liberation Sans");
    // The font changes only when that family is installed, and it takes the application's current
    // point size, so only the face changes.
    if (QFontDatabase::families().contains(sans)) {
        QFont font(sans);
        font.setPointSizeF(QApplication::font().pointSizeF());
        QApplication::setFont(font);
    }
}

QString textColourStyle(const QColor &colour)
{
    return QStringLiteral("color: %1;").arg(colour.name());
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

QString mainButtonStyle()
{
    // %1 fills both the background and the border, so the border is invisible until hover, press
    // or focus recolours it.
    return QStringLiteral(
               "QPushButton { background: %1; color: white; font-weight: bold; border: 2px solid %1;"
               " border-radius: 5px; padding: 4px 22px; }"
               "QPushButton:hover { background: %2; border-color: %2; }"
               "QPushButton:pressed { background: %3; border-color: %3; }"
               "QPushButton:focus { border-color: %4; }")
        .arg(Palette::blue.name(), Palette::blueHover.name(), Palette::navy.name(),
             Palette::focusEdge.name());
}

QString picturePath(const QString &name)
{
    return QStringLiteral(":/pictures/") + name + QStringLiteral(".svg");
}

QLabel *pictureLabel(const QString &objectName, const QString &picture, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    // Without a parent the pixmap is drawn at ratio 1.0. With one it is drawn at the parent's
    // device pixel ratio, so the SVG stays sharp on high-density screens.
    const qreal ratio = parent ? parent->devicePixelRatioF() : 1.0;
    QPixmap pixmap = QIcon(picturePath(picture)).pixmap(QSize(size, size), ratio);
    label->setPixmap(pixmap);
    label->setFixedSize(size, size);
    return label;
}

QLabel *themeIconLabel(const QString &objectName, const QString &iconName, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    const qreal ratio = parent ? parent->devicePixelRatioF() : 1.0;
    label->setPixmap(QIcon::fromTheme(iconName).pixmap(QSize(size, size), ratio));
    label->setFixedSize(size, size);
    return label;
}

QWidget *headerBand(const QString &subtitle, QWidget *parent)
{
    auto *band = new QWidget(parent);
    band->setObjectName(QStringLiteral("bkgIntestazione"));
    // Needed for a plain QWidget to paint the style sheet's gradient background.
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(
        QStringLiteral("#bkgIntestazione { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                       " stop:0 %1, stop:1 %2); }"
                       "#bkgIntestazione QLabel { color: white; background: transparent; }")
            .arg(Palette::navy.name(), Palette::blue.name()));
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(18, 12, 18, 12);
    row->setSpacing(14);
    row->addWidget(pictureLabel(QStringLiteral("imgLogo"), QStringLiteral("quadrivo"), 48, band));
    auto *words = new QVBoxLayout;
    words->setSpacing(0);
    auto *name = new QLabel(QStringLiteral("Quadrivo"), band);
    QFont nameFont = name->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.8);
    nameFont.setBold(true);
    name->setFont(nameFont);
    words->addWidget(name);
    // With an empty subtitle only the name label is shown.
    if (!subtitle.isEmpty()) {
        auto *sub = new QLabel(subtitle, band);
        words->addWidget(sub);
    }
    // Stretch factor 1 lets the words take the row's spare width beside the fixed-size logo.
    row->addLayout(words, 1);
    return band;
}

void setFixedDialogFrame(QWidget *window)
{
    // Dialogs keep their dialog type, so the desktop keeps them above the window that opened them.
    const Qt::WindowFlags type = qobject_cast<QDialog *>(window) ? Qt::Dialog : Qt::Window;
    // The customize hint combined with only the title hint leaves a title bar without minimise,
    // maximise or close buttons. Because Qt hides a window whose flags change, this must be called
    // before the window is shown.
    window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void centreOnScreen(QWidget *window)
{
    // Falls back to the primary screen when the window has none yet. With no screen at all, the
    // window is left where it is.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void fillScreen(QWidget *window)
{
    if (QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    // The geometry is set first, so the window fills the available area even where the maximised
    // state is ignored.
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void centreOver(QWidget *window, const QWidget *over)
{
    // A null or hidden reference window falls back to centring on the screen.
    if (!over || !over->isVisible()) {
        centreOnScreen(window);
        return;
    }
    QRect frame = window->frameGeometry();
    frame.moveCenter(over->frameGeometry().center());
    window->move(frame.topLeft());
}

} // namespace ShellLook
