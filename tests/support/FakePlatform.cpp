/*
 * Fake platform services for tests: message boxes, file dialogs and reports are replaced by
 * objects that record each call. Answers to questions and file dialogs are queued in advance and
 * used up in order. The constructor puts these objects into the current Environment, and the
 * destructor sets the same entries to null rather than restoring earlier values. If a test passes
 * but leaves a queued answer or path unused, the destructor marks that test as failed.
 */
#include "FakePlatform.h"

#include "reports/PdfFile.h"

#include <QtTest>
#include <stdexcept>

void RecordingMessages::show(QWidget *, MessageKind kind, const QString &text)
{
    // Messages are kept in the order they were shown, so tests can read the last one or count
    // them.
    shown.append({kind, text});
}

bool RecordingMessages::ask(QWidget *, const QString &text)
{
    // The question is recorded before the queue is checked, so it appears in the list even when no
    // answer was scripted.
    questions << text;
    // A question with no scripted answer stops the whole run instead of guessing a reply.
    if (m_answers.empty())
        qFatal("Unexpected question with no scripted answer: %s", qPrintable(text));
    const bool yes = m_answers.front();
    m_answers.pop_front();
    return yes;
}

QString ScriptedFileDialogs::getOpenFileName(QWidget *, const QString &title, const QString &folder,
                                             const QString &filter)
{
    // Every request is recorded, even one that then has no path to return.
    requests.append({title, folder, filter});
    if (m_paths.empty())
        qFatal("Unexpected file dialog with no scripted answer: %s", qPrintable(title));
    const QString path = m_paths.front();
    m_paths.pop_front();
    return path;
}

QString ScriptedFileDialogs::getSaveFileName(QWidget *parent, const QString &title, const QString &path,
                                             const QString &filter)
{
    // Save dialogs use the same queue and request list as open dialogs, so paths must be scripted
    // in the order the dialogs appear, whatever their kind.
    return getOpenFileName(parent, title, path, filter);
}

QString ScriptedFileDialogs::getExistingDirectory(QWidget *parent, const QString &title,
                                                  const QString &folder)
{
    // A folder chooser goes through the same queue, with an empty filter.
    return getOpenFileName(parent, title, folder, {});
}

void RecordingReports::print(QWidget *, const PreparedReport &report)
{
    // A test sets printFailure to make printing throw; in that case the report is not added to
    // printed.
    if (!printFailure.isEmpty())
        throw std::runtime_error(printFailure.toStdString());
    printed << report;
}

void RecordingReports::preview(QWidget *, const PreparedReport &report)
{
    previewed << report;
}

bool RecordingReports::writePdf(const PreparedReport &report, const QString &path)
{
    pdfs << report;
    pdfPaths << path;
    // The call is recorded and the PDF is really written, and the result of that write is
    // returned.
    return PdfFile::write(report, path);
}

FakePlatform::FakePlatform()
{
    // Only the six service entries are replaced; the rest of the current Environment is kept.
    Environment e = Environment::current();
    e.messages = &messages;
    e.shell = &shell;
    e.fileDialogs = &fileDialogs;
    e.clock = &clock;
    e.sound = &sound;
    e.reports = &reports;
    Environment::install(e);
}

FakePlatform::~FakePlatform()
{
    // A test that failed already may stop before its questions come; only a passing one is told.
    if (QTest::currentTestFunction() && !QTest::currentTestFailed() &&
        (messages.unusedAnswers() > 0 || fileDialogs.unusedPaths() > 0)) {
        const QByteArray what =
            QStringLiteral("%1 scripted answer(s) and %2 scripted file path(s) were never asked for")
                .arg(messages.unusedAnswers())
                .arg(fileDialogs.unusedPaths())
                .toUtf8();
        // qFail records the failure in the current test instead of stopping the run.
        QTest::qFail(what.constData(), __FILE__, __LINE__);
    }
    // Clears the entries this fixture set, so nothing points at its members after they are
    // destroyed.
    Environment e = Environment::current();
    e.messages = nullptr;
    e.shell = nullptr;
    e.fileDialogs = nullptr;
    e.clock = nullptr;
    e.sound = nullptr;
    e.reports = nullptr;
    Environment::install(e);
}
