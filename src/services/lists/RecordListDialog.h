#pragma once

#include "ListService.h"
#include "core/Archive.h"
#include "core/ListText.h"
#include "services/ArchiveKind.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

class EnterChain;
class FocusHighlighter;
class QLabel;
class QLineEdit;
class QLayout;
class QPushButton;
class QVBoxLayout;
class ResultsPanel;

// The modal window every record list is shown in: an optional criteria panel (panAvvio) with
// "Cerca" and "Chiudi", then the result list with its keyword search, "Stampa" and "Chiudi"
// (ResultsPanel). The search windows, the summary lists, the item import and the inventory are
// configurations of it; a window chosen by a double click hands back the record of the clicked
// line, read afresh at its own position, so two records with equal lines stay apart.
class RecordListDialog : public QDialog
{
    Q_OBJECT
public:
    using Search = std::function<ListText::Lines(const std::vector<ListService::Criterion> &)>;

    struct Setup
    {
        QString window{}; // objectName
        QString caption{};
        QSize size{};
        // A full-screen report (the inventory): the window fills the screen instead of taking
        // `size`, and the list has the report shape of ResultsPanel.
        bool report = false;
        std::optional<QString> modeTag{}; // kept in lblMemory when given
        // The criteria panel, when there are criteria: "Cerca" runs `search` with what was typed.
        const std::vector<SearchCriterion> *criteria = nullptr;
        Search search{};
        QString countPrefix{}; // the count line's words before the number
        QString printTitle{};
        QString printCaption{}; // the print button's word, when not "Stampa"
        // A double click picks the record of the line from this archive; 0: a double click does nothing.
        QString archivePath{};
        int recordSize = 0;
    };

    explicit RecordListDialog(Setup setup, QWidget *parent = nullptr);

    // The record at `position` as stored now; nothing past the end of the archive, nor when the
    // read fails, which `parent` is told of.
    static std::optional<Archive::Loaded> reread(const QString &archivePath, int recordSize, qint64 position,
                                                 QWidget *parent);

    // The record chosen by a double click, or nothing.
    const std::optional<Archive::Loaded> &picked() const { return m_picked; }

    QString modeTag() const;
    ResultsPanel *resultsPanel() const { return panContainer; }

public Q_SLOTS:
    void btnCercaClick();
    void btnStampaClick();
    void lstRecordsDblClick(const ListText::Line &line);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Each time the window is opened, after it is placed and before the first criterion takes the focus.
    virtual void opening() {}
    // "Stampa": the list's lines under the print title, unless the window prints more.
    virtual void print();
    // A row over everything else (a report's heading).
    void addHeading(QLayout *row);
    // A list that could not be read whole is shown as far as it got, but never printed as if whole.
    void setComplete(bool complete) { m_complete = complete; }
    void closeWindow();

    FocusHighlighter *highlighter() const { return m_highlighter; }
    EnterChain *enterChain() const { return m_enterChain; }

private:
    QWidget *buildCriteriaPanel();

    Setup m_setup;
    QVBoxLayout *m_root;
    QLabel *lblMemory = nullptr;
    FocusHighlighter *m_highlighter = nullptr;
    EnterChain *m_enterChain = nullptr;
    QWidget *panAvvio = nullptr;
    QList<QLineEdit *> m_criteria;
    QPushButton *btnCerca = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QLabel *lblAttendere = nullptr;
    ResultsPanel *panContainer;
    std::optional<Archive::Loaded> m_picked;
    bool m_complete = true;
};
