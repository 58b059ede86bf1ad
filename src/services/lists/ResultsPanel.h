#pragma once

#include "KeywordJump.h"
#include "core/ListLines.h"
#include "platform/Platform.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QHBoxLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class ResultListModel;

// A result list with what goes round it in every list window: the list in a fixed-pitch font
// (lstRecords), the count line, the keyword edit with "Trova" (txtTrova, btnTrova), a print and a
// close button and the instructions. The window owning it decides what a double click, the print
// and the close button do; "Trova" is handled here.
class ResultsPanel : public QWidget
{
    Q_OBJECT
public:
    enum class Shape {
        // A list window: "Stampa" and "Chiudi" (btnStampa, btnChiudi) beside the keyword row, the
        // count line (lblTrovate) under the list.
        Window,
        // A full-screen report: the keyword row alone, in bold; under the list a row with the
        // report's summary (summaryArea()), "Guida" (imgGuida), "Stampa" and "Esci" (btnStampa,
        // btnEsci), then a framed information line (panInfo) as the count line.
        Report,
    };

    explicit ResultsPanel(QWidget *parent, Shape shape = Shape::Window);
    // The list of every list window (lstRecords): the lines of `model` in a fixed-pitch font, one
    // line chosen at a time, both scroll bars always there.
    static QListView *fixedPitchList(ResultListModel *model, QWidget *parent);
    // "Trova" over such a list: selects the next line holding `keyword` and shows it. False, with
    // nothing moved, when the list is empty: the window tells it with emptyListMessage().
    static bool jumpToNext(QListView *list, const ResultListModel &model, KeywordJump &jump,
                           const QString &keyword);
    static QString emptyListMessage();

    // Shows the lines; the count line reads `countPrefix`, the number and " schede.".
    void showLines(ListText::Lines lines, const QString &countPrefix);
    // Shows the lines and leaves the count line to the owner.
    void setLines(ListText::Lines lines);
    std::optional<ListText::Line> selectedLine() const;
    QStringList texts() const;
    int lineCount() const;

    QListView *list() const { return lstRecords; }
    QLineEdit *keywordEdit() const { return txtTrova; }
    QPushButton *printButton() const { return btnStampa; }
    QPushButton *closeButton() const { return btnChiudi; }
    // The count line under the list (lblTrovate, or a report's panInfo).
    QLabel *countLabel() const { return lblTrovate; }
    // Extra rows (an import window's quantity and buttons) go under the list; nothing in a report.
    QVBoxLayout *extraArea() const { return m_extra; }
    // A report's summary, on the left of the row under the list; nothing in a list window.
    QHBoxLayout *summaryArea() const { return m_summary; }
    // A report's "Guida"; nothing in a list window.
    QToolButton *helpButton() const { return imgGuida; }
    // How "Trova" on an empty list is told: plainly, unless the window says otherwise.
    void setEmptyListKind(MessageKind kind) { m_emptyListKind = kind; }

    // Replaces the instructions over the list (a window chosen by a single click says so).
    void setInstructions(const QString &text);

    // Empties the keyword edit and forgets the last keyword.
    void forgetKeyword();
    // The same, and gives the keyword edit the focus.
    void startKeywordSearch();

Q_SIGNALS:
    void lineActivated(const ListText::Line &line);

public Q_SLOTS:
    void btnTrovaClick();

private:
    void layOutWindow();
    void layOutReport();

    ResultListModel *m_model;
    QLabel *m_instructions = nullptr;
    KeywordJump m_jump;
    QListView *lstRecords;
    QLabel *lblTrovate;
    QLineEdit *txtTrova;
    QPushButton *btnTrova;
    QPushButton *btnStampa;
    QPushButton *btnChiudi;
    QVBoxLayout *m_extra = nullptr;
    QHBoxLayout *m_summary = nullptr;
    QToolButton *imgGuida = nullptr;
    MessageKind m_emptyListKind = MessageKind::Plain;
};
