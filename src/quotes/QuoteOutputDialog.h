#pragma once

#include "QuoteDocument.h"
#include "core/Record.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QPushButton;

// The small modal dialog between the quote window and its document: a picture, a title, what the
// action does, "Annulla" and the action button (btnStampa). The document is filled from the quote
// window's texts when the button is pressed, with the logo loaded when the dialog was shown.
class QuoteOutputDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Action { Print, Preview, Pdf };
    // The quote window's texts, one per quote field, as they stand.
    using ShownQuote = std::function<Record()>;

    // Opens the dialog of that action modally over `parent` and destroys it on closing.
    // `year` names the quote's file, for the folder its PDF is kept in.
    static void run(QWidget *parent, Action action, const ShownQuote &shown, const QString &year = {});

    // Where the PDF is kept under Preventivi/<year>: the quote's file year, else its date's.
    void setKeptYear(const QString &year) { m_keptYear = year; }
    // The kept copy of the last PDF written (an earlier identical one when nothing changed).
    QString keptPath() const { return m_keptPath; }

    QImage logo() const { return m_logo; }
    QPushButton *actionButton() const { return btnStampa; }

protected:
    QuoteOutputDialog(Action action, ShownQuote shown, QWidget *parent);
    void showEvent(QShowEvent *event) override;

private:
    void btnStampaClick();
    void writePdf(const PreparedReport &report);
    // Keeps the document under Preventivi; why it could not, or nothing.
    QString keepPdf(const PreparedReport &report);

    Action m_action;
    ShownQuote m_shown;
    QImage m_logo;
    QString m_keptYear;
    QString m_keptPath;
    QPushButton *btnStampa = nullptr;
    QPushButton *btnAnnulla = nullptr;
};

class TfrmStampaPrev : public QuoteOutputDialog
{
    Q_OBJECT
public:
    explicit TfrmStampaPrev(ShownQuote shown, QWidget *parent = nullptr);
};

class TfrmAnteprimaPrev : public QuoteOutputDialog
{
    Q_OBJECT
public:
    explicit TfrmAnteprimaPrev(ShownQuote shown, QWidget *parent = nullptr);
};

class TfrmCrea_PDF_Prev : public QuoteOutputDialog
{
    Q_OBJECT
public:
    explicit TfrmCrea_PDF_Prev(ShownQuote shown, QWidget *parent = nullptr);
};
