// The start panel of the deadlines window: the year to work on, the calendar with its two lists,
// and the imminent-deadline alert with its list.
#include "CalendarExportAction.h"
#include "ScadenzarioRules.h"
#include "TfrmScadenzario.h"
#include "platform/Platform.h"
#include "shell/Help.h"
#include "shell/MenuPage.h"
#include "shell/PictureButton.h"
#include "shell/ShellLook.h"
#include "shell/card/KeyFilters.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The cards' headings, smaller than a menu page's.
constexpr qreal kHeadingScale = 1.3;

// Forwards to ShellLook::pictureButton with a fixed 32 and, unless a style is given, the text
// beside the icon; the day and month list buttons are made through it.
QToolButton *pictureButton(const QString &name, const QString &icon, const QString &word,
                           Qt::ToolButtonStyle style = Qt::ToolButtonTextBesideIcon)
{
    return ShellLook::pictureButton(name, icon, word, style, 32);
}

// A banner of the alert: a word in a coloured band, shown when its state holds.
QLabel *banner(const QString &name, const QString &words, const QColor &back, const QColor &text)
{
    // Each of the three alert banners comes from here. checkImminent later makes exactly one of
    // them visible: present, absent, or not read.
    auto *label = new QLabel(words);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(48);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    font.setBold(true);
    label->setFont(font);
    // The rule is keyed to the object name set above, so it colours only this label; renaming the
    // label without changing the rule would drop its colours.
    label->setStyleSheet(QStringLiteral("QLabel#%1 { background: %2; color: %3; border-radius: 8px; }")
                             .arg(name, back.name(), text.name()));
    // Starts hidden so that no banner shows before checkImminent has counted the deadlines.
    label->hide();
    return label;
}

} // namespace

// Builds the start face in a fixed order. The title goes on top. A grid holds the year card at top
// left, the alert card below it, and the calendar card spanning both rows on the right. The bottom
// bar comes last. The build calls also fill the member pointers (txtAnno, btnApri,
// calAppuntamenti, the banners, btnOK, imgGuida), so the rest of the window relies on this method
// having run first.
QWidget *TfrmScadenzario::buildStartPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("panAvvio"));
    MenuPage::paintPage(panel);

    auto *title = new QHBoxLayout;
    auto *picture = new QLabel;
    picture->setPixmap(QIcon::fromTheme(QStringLiteral("office-calendar")).pixmap(56, 56));
    QLabel *imgTitolo = MenuPage::heading(QStringLiteral("SCADENZARIO E APPUNTAMENTI"), nullptr, 1.9);
    imgTitolo->setObjectName(QStringLiteral("imgTitolo"));
    title->addStretch();
    title->addWidget(picture);
    title->addSpacing(10);
    title->addWidget(imgTitolo);
    title->addStretch();

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(20);
    grid->addWidget(buildYearChoice(), 0, 0);
    grid->addWidget(buildAlertSide(), 1, 0);
    // The calendar card takes rows 0 and 1 of column 1, so it stands as tall as the year and alert
    // cards together.
    grid->addWidget(buildCalendarSide(), 0, 1, 2, 1);

    auto *centre = new QHBoxLayout;
    centre->addStretch();
    centre->addLayout(grid);
    centre->addStretch();

    auto *root = new QVBoxLayout(panel);
    root->setContentsMargins(0, 0, 0, 0);
    // The stretches of 2 above and 3 below share the spare height 2:3, which sets the content a
    // little above the middle, with the start bar pinned at the bottom.
    root->addStretch(2);
    root->addLayout(title);
    root->addSpacing(24);
    root->addLayout(centre);
    root->addStretch(3);
    root->addWidget(buildStartBar());

    // Must follow buildYearChoice, which creates both widgets; called earlier, both pointers would
    // still be null.
    setTabOrder(txtAnno, btnApri);
    return panel;
}

QWidget *TfrmScadenzario::buildYearChoice()
{
    QFrame *card = MenuPage::whiteCard(QStringLiteral("cardAnno"));
    card->setFixedWidth(460);

    QLabel *lblInfo05 = MenuPage::mutedLabel(
        QStringLiteral("lblInfo05"),
        QStringLiteral("Accedi all'archivio annuale per inserire o modificare le scadenze."));

    txtAnno = new QLineEdit;
    txtAnno->setObjectName(QStringLiteral("txtAnno"));
    // Four characters and the digits-only filter keep the entry to a year of at most four digits,
    // the same width cardShown writes with its zero padding.
    txtAnno->setMaxLength(4);
    txtAnno->setAlignment(Qt::AlignCenter);
    QFont yearFont = txtAnno->font();
    yearFont.setPointSizeF(yearFont.pointSizeF() * 1.25);
    txtAnno->setFont(yearFont);
    // The width fits six zeros plus 18 pixels of padding, a little more than the four digits the
    // field can hold.
    txtAnno->setFixedWidth(txtAnno->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 18);
    txtAnno->installEventFilter(KeyFilter::create(KeyRule::Digits, txtAnno));
    // Qt calls event filters in the reverse order they were installed, so this window's
    // eventFilter sees each key before the digits filter does.
    txtAnno->installEventFilter(this); // Enter goes on to "Apri"

    btnApri = new QPushButton(QIcon::fromTheme(QStringLiteral("document-open")), QStringLiteral("Apri"));
    btnApri->setObjectName(QStringLiteral("btnApri"));
    btnApri->setAutoDefault(true); // Enter on the focused button opens the year
    // Matching the line edit's height keeps the year row level.
    btnApri->setMinimumHeight(txtAnno->sizeHint().height());
    btnApri->setMinimumWidth(110);
    connect(btnApri, &QPushButton::clicked, this, &TfrmScadenzario::btnApriClick);

    // The year's deadlines as a calendar file for a phone, with an alarm at each notice.
    auto *btnCalendario = new QPushButton(QIcon::fromTheme(QStringLiteral("x-office-calendar")),
                                          QStringLiteral("Esporta calendario"));
    btnCalendario->setObjectName(QStringLiteral("btnCalendario"));
    btnCalendario->setToolTip(
        QStringLiteral("Esporta le scadenze dell'anno indicato in un file di calendario "
                       "da importare nel telefono o nel programma di posta."));
    btnCalendario->setMinimumHeight(txtAnno->sizeHint().height());
    // If the export fails and the trimmed text is not a year (for example empty or "24"), focus
    // returns to the year so it can be corrected. A failure with a valid year leaves focus where
    // it was.
    connect(btnCalendario, &QPushButton::clicked, this, [this] {
        if (!exportCalendar(this, txtAnno->text()) && !ScadenzarioRules::isYear(txtAnno->text().trimmed()))
            txtAnno->setFocus(Qt::OtherFocusReason);
    });

    auto *yearRow = new QHBoxLayout;
    yearRow->setSpacing(10);
    yearRow->addWidget(txtAnno);
    yearRow->addWidget(btnApri);
    yearRow->addStretch();
    yearRow->addWidget(btnCalendario);

    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(28, 22, 28, 24);
    layout->setSpacing(10);
    layout->addWidget(MenuPage::heading(QStringLiteral("Archivio annuale"), nullptr, kHeadingScale));
    layout->addWidget(lblInfo05);
    layout->addSpacing(6);
    layout->addWidget(MenuPage::mutedLine(QStringLiteral("lblIstruzioni"),
                                          QStringLiteral("Indicare l'anno solare e premere Apri.")));
    layout->addLayout(yearRow);
    return card;
}

QWidget *TfrmScadenzario::buildCalendarSide()
{
    QFrame *card = MenuPage::whiteCard(QStringLiteral("cardCalendario"));

    auto *info = new QVBoxLayout;
    info->setSpacing(2);
    info->addWidget(MenuPage::heading(QStringLiteral("Calendario"), nullptr, kHeadingScale));
    info->addSpacing(6);
    info->addWidget(MenuPage::mutedLine(QStringLiteral("lblInfo01"),
                                        QStringLiteral("Selezionare una data dal calendario")));
    info->addWidget(MenuPage::mutedLine(QStringLiteral("lblInfo02"),
                                        QStringLiteral("e fare clic sui pulsanti in calce per")));
    info->addWidget(MenuPage::mutedLine(QStringLiteral("lblInfo03"),
                                        QStringLiteral("visualizzare le scadenze relative a")));
    info->addWidget(
        MenuPage::mutedLine(QStringLiteral("lblInfo04"), QStringLiteral("un giorno o a un mese dell'anno.")));

    calAppuntamenti = new QCalendarWidget;
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    calAppuntamenti->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setGridVisible(true);
    calAppuntamenti->setMinimumSize(380, 260);
    // Starts on today by the same clockToday that the imminent check uses, so the calendar and the
    // alert agree on the day.
    calAppuntamenti->setSelectedDate(clockToday());
    // The arrows and the month and year menus turn the page: the chosen day goes with it (the
    // same day, or the month's last), so the lists follow the month on view.
    connect(calAppuntamenti, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate chosen = calAppuntamenti->selectedDate();
        if (chosen.year() == year && chosen.month() == month)
            return;
        const QDate first(year, month, 1);
        calAppuntamenti->setSelectedDate(first.addDays(std::min(chosen.day(), first.daysInMonth()) - 1));
    });

    // The day and month buttons both read the calendar's selected date when clicked, so they
    // follow the page-turn rule above.
    btnGiorno = pictureButton(QStringLiteral("btnGiorno"), QStringLiteral("view-calendar-day"),
                              QStringLiteral("SCADENZE DEL GIORNO"));
    btnMese = pictureButton(QStringLiteral("btnMese"), QStringLiteral("view-calendar-month"),
                            QStringLiteral("SCADENZE DEL MESE"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGiorno);
    buttons->addSpacing(12);
    buttons->addWidget(btnMese);
    buttons->addStretch();

    connect(btnGiorno, &QToolButton::clicked, this, &TfrmScadenzario::btnGiornoClick);
    connect(btnMese, &QToolButton::clicked, this, &TfrmScadenzario::btnMeseClick);

    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(28, 22, 28, 20);
    layout->setSpacing(12);
    layout->addLayout(info);
    layout->addWidget(calAppuntamenti, 1);
    layout->addLayout(buttons);
    return card;
}

QWidget *TfrmScadenzario::buildAlertSide()
{
    QFrame *card = MenuPage::whiteCard(QStringLiteral("cardAvviso"));
    // The same fixed 460 as the year card keeps the left column's two cards the same width.
    card->setFixedWidth(460);

    // Room for the alert: one of the two banners shows once the imminent deadlines are counted.
    auto *bkgAvviso = new QFrame;
    bkgAvviso->setObjectName(QStringLiteral("bkgAvviso"));
    // The minimum height of 56 is a banner's minimum 48 plus the 4 and 4 of the layout's top and
    // bottom margins. The frame keeps that room while all three banners are hidden.
    bkgAvviso->setMinimumHeight(56);
    bkgAvviso->setStyleSheet(
        QStringLiteral("QFrame#bkgAvviso { background: %1; border: 1px dashed %2; border-radius: 8px; }")
            .arg(ShellLook::Palette::wash.name(), ShellLook::Palette::faint.name()));
    auto *bannerLayout = new QVBoxLayout(bkgAvviso);
    bannerLayout->setContentsMargins(4, 4, 4, 4);
    imgPresenti = banner(QStringLiteral("imgPresenti"), QStringLiteral("Ci sono scadenze"),
                         ShellLook::Palette::warningBack, ShellLook::Palette::warningText);
    imgAssenti = banner(QStringLiteral("imgAssenti"), QStringLiteral("Non ci sono scadenze"),
                        ShellLook::Palette::okBack, ShellLook::Palette::okText);
    imgNonLette = banner(QStringLiteral("imgNonLette"), QStringLiteral("Scadenze non verificate"),
                         ShellLook::Palette::wash, ShellLook::Palette::muted);
    bannerLayout->addWidget(imgPresenti);
    bannerLayout->addWidget(imgAssenti);
    bannerLayout->addWidget(imgNonLette);

    // checkImminent enables the button when the count is above zero and opens the Imminent list
    // for today on click.
    btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setMinimumWidth(90);
    btnOK->setEnabled(false); // enabled only when imminent deadlines exist
    connect(btnOK, &QPushButton::clicked, this, &TfrmScadenzario::btnOKClick);

    auto *okRow = new QHBoxLayout;
    QLabel *lblOK = MenuPage::mutedLabel(QStringLiteral("lblOK"),
                                         QStringLiteral("Premere OK per ottenere l'elenco delle scadenze."));
    okRow->addWidget(lblOK, 1);
    okRow->addWidget(btnOK);

    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(28, 22, 28, 24);
    layout->setSpacing(10);
    layout->addWidget(MenuPage::heading(QStringLiteral("Scadenze imminenti"), nullptr, kHeadingScale));
    layout->addWidget(MenuPage::mutedLine(QStringLiteral("lblInfo06"),
                                          QStringLiteral("Visualizza le scadenze imminenti.")));
    layout->addWidget(bkgAvviso);
    layout->addStretch();
    layout->addLayout(okRow);
    return card;
}

QWidget *TfrmScadenzario::buildStartBar()
{
    // The struct starts zeroed and bottomBar fills its guida and esci buttons through the pointer;
    // only the help button is connected here.
    MenuPage::Bar buttons{};
    QFrame *bar = MenuPage::bottomBar(this, &buttons);
    imgGuida = buttons.guida;
    imgEsci = buttons.esci;
    connect(imgGuida, &QToolButton::clicked, this, &TfrmScadenzario::imgGuidaClick);
    return bar;
}

void TfrmScadenzario::imgGuidaClick()
{
    // Opens the deadlines help page with this window as parent.
    Help::show(this, HelpPage::Scadenzario);
}

// Resets the window at every showing. First the title, then the start face, then the current year
// in the entry with focus on it, and last the imminent check, which may pop up a message over the
// ready panel.
void TfrmScadenzario::cardShown()
{
    // Each visit from the menu starts again from the year choice, with the current year.
    setWindowTitle(ScadenzarioRules::caption());
    showStartPanel();
    const int year = clockToday().year();
    // The year is padded with zeros to four digits: 2025 stays "2025", and a year such as 987
    // would read "0987", within the field's four characters.
    txtAnno->setText(QStringLiteral("%1").arg(year, 4, 10, QChar(u'0')));
    txtAnno->setFocus(Qt::OtherFocusReason);
    // Run at every showing, not once at build, so the banners, OK and the sound reflect the day
    // and the files as they are now.
    checkImminent();
}
