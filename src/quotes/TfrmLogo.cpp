/*
 * Shows the company logo in a fixed-size white box and lets the user replace it with a picture
 * file, a blank picture or the default one, then store it with Applica. Every change of picture
 * goes through showPicture, which keeps the full picture in m_picture and puts a copy fitted to
 * the box on screen. Each time the window is opened by the program, the stored logo is loaded
 * again, so an unapplied choice does not survive a reopening. Applica writes m_picture through
 * LogoFile::save and closes only when the write succeeds.
 */
#include "TfrmLogo.h"

#include "DefaultLogo.h"
#include "platform/Platform.h"
#include "shell/DialogParts.h"
#include "shell/ShellLook.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Shown when LogoFile::save fails; the window then stays open with the chosen picture.
const QString kWriteFailed =
    QStringLiteral("Attenzione: non è stato possibile salvare il logo nel file Logo.bmp.\n\r\n\r"
                   "Verificare che la cartella del programma sia accessibile in scrittura e riprovare.");

// Auto-default is off so that a focused side button never takes over Enter, which stays with the
// default Applica button.
QPushButton *sideButton(QWidget *parent, const QString &name, const QIcon &icon, const QString &word,
                        const QString &tip = {})
{
    auto *button = new QPushButton(icon, word, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfrmLogo::TfrmLogo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmLogo"));
    setWindowTitle(QStringLiteral(" Impostazione logo Ditta"));

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    // The box has the default logo's size; showPicture measures pictures against this size when
    // deciding whether to scale them.
    imgLogo->setFixedSize(DefaultLogo::kWidth, DefaultLogo::kHeight);
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setAutoFillBackground(true);
    // A white background lets a blank picture, or one smaller than the box, sit on white rather
    // than on the window colour.
    QPalette white = imgLogo->palette();
    white.setColor(QPalette::Window, Qt::white);
    imgLogo->setPalette(white);

    // A thin frame around the box shows its extent even when the picture is blank.
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(imgLogo);

    btnCancLogo = sideButton(this, QStringLiteral("btnCancLogo"),
                             QIcon::fromTheme(QStringLiteral("edit-clear")), QStringLiteral("Nessun logo"),
                             QStringLiteral("Sostituisce il logo con un'immagine bianca."));
    imgEuro = sideButton(this, QStringLiteral("imgEuro"), DefaultLogo::icon(), QStringLiteral("Predefinito"),
                         QStringLiteral("Ripristina il logo predefinito."));
    btnSfoglia = sideButton(this, QStringLiteral("btnSfoglia"),
                            QIcon::fromTheme(QStringLiteral("document-open")), QStringLiteral("Sfoglia..."));

    auto *side = new QVBoxLayout;
    side->addWidget(btnSfoglia);
    side->addSpacing(6);
    side->addWidget(btnCancLogo);
    side->addWidget(imgEuro);
    side->addStretch();

    auto *top = new QHBoxLayout;
    top->addWidget(frame);
    top->addSpacing(8);
    top->addLayout(side);

    auto *line1 = new QLabel(QStringLiteral("Caricare il logo della Ditta in formato Jpeg o Bitmap"), this);
    auto *line2 = new QLabel(QStringLiteral("con dimensioni uguali a 297x184 pixel."), this);
    ShellLook::setTextColour(line1, ShellLook::Palette::muted);
    ShellLook::setTextColour(line2, ShellLook::Palette::muted);

    const DialogParts::ApplyCancel buttons = DialogParts::applyCancelRow(this);
    btnApplica = buttons.apply;
    btnAnnulla = buttons.cancel;
    // Enter anywhere in the window applies, because the side buttons do not auto-default.
    btnApplica->setDefault(true);

    QVBoxLayout *root = DialogParts::fixedSizeLayout(this, {16, 16, 16, 14});
    root->addLayout(top);
    root->addSpacing(6);
    root->addWidget(line1);
    root->addWidget(line2);
    root->addSpacing(10);
    root->addLayout(buttons.row);

    connect(btnSfoglia, &QPushButton::clicked, this, &TfrmLogo::btnSfogliaClick);
    connect(btnCancLogo, &QPushButton::clicked, this, &TfrmLogo::btnCancLogoClick);
    connect(imgEuro, &QPushButton::clicked, this, &TfrmLogo::imgEuroClick);
    connect(btnApplica, &QPushButton::clicked, this, &TfrmLogo::btnApplicaClick);
}

void TfrmLogo::run(QWidget *parent)
{
    TfrmLogo window(parent);
    window.exec();
}

void TfrmLogo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example restoring after a minimise, and
    // must not throw away a picture not yet applied.
    if (!event->spontaneous())
        showPicture(LogoFile::load());
}

void TfrmLogo::showPicture(const QImage &picture)
{
    // The unscaled picture is what Applica saves; only the copy on screen is shrunk. For example,
    // a picture twice the box's width and height is shown at the box's size but stored at its own
    // size.
    m_picture = picture;
    // The box shows the picture whole: a larger one is scaled down, a smaller one stays as it is.
    QImage shown = picture;
    if (shown.width() > imgLogo->width() || shown.height() > imgLogo->height())
        shown = shown.scaled(imgLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imgLogo->setPixmap(QPixmap::fromImage(shown));
}

void TfrmLogo::btnSfogliaClick()
{
    // The program folder, where the logo is kept, and no file name filled in.
    const QString chosen = env().fileDialogs->getOpenFileName(
        this, QStringLiteral("Selezionare il logo della Ditta in formato Jpeg o Bitmap."),
        env().programFolder, QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
    // An empty name means the file dialog was cancelled, and the shown picture stays as it is.
    if (chosen.isEmpty())
        return;
    showPicture(LogoFile::loadFrom(chosen));
}

void TfrmLogo::btnCancLogoClick()
{
    showPicture(DefaultLogo::blank());
}

void TfrmLogo::imgEuroClick()
{
    showPicture(DefaultLogo::image());
}

void TfrmLogo::btnApplicaClick()
{
    // A failed write leaves m_picture untouched, so Applica can simply be pressed again.
    if (!LogoFile::save(m_picture)) {
        // The chosen picture stays on show, so the user can try again or give up with "Annulla".
        env().messages->show(this, MessageKind::Warning, kWriteFailed);
        return;
    }
    accept();
}
