#pragma once

#include "core/analysis/RunProgress.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>

class QProgressDialog;
class QToolButton;
class QWidget;

class QDialog;

class QPushButton;

class QStatusBar;

namespace mw::gui {

class Workbench;

// Shows a progress dialog over `parent` once a folder-wide run has taken about half a second,
// follows the run's file counts and sets its cancel flag from the dialog's button. Lives for
// the duration of one run.
class RunProgressDisplay : public QObject {
    Q_OBJECT
public:
    RunProgressDisplay(QWidget* parent, analysis::RunProgress& progress, bool cancellable);
    ~RunProgressDisplay() override;

private:
    void update();

    QWidget* parent_;
    analysis::RunProgress& progress_;
    bool cancellable_;
    qint64 startedMs_;
    QProgressDialog* dialog_ = nullptr;
};

// Runs `work` on a worker thread while the window keeps handling events, and returns its result.
// The caller disables what could start the run again until it returns.
// A run that is not `cancellable` ignores the progress dialog's cancel (it has no button).
template <typename Result>
Result runWithProgress(QWidget* parent, analysis::RunProgress& progress,
                       std::function<Result()> work, bool cancellable = true) {
    QFutureWatcher<Result> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(std::move(work)));
    RunProgressDisplay display(parent, progress, cancellable);
    if (!watcher.isFinished())
        loop.exec();
    watcher.waitForFinished();
    return watcher.result();
}

// A dialog's own parser-error indicator: the orange-red "YAML parser error !" button that drops
// the error window down below itself. Starts hidden.
QToolButton* makeParserErrorIndicator(Workbench& workbench, QWidget* parent);

// Core texts break lines with CR LF; text boxes show them with plain line feeds.
inline QString displayText(QString crlfText) {
    return crlfText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The main window, the parent of every analysis dialog.
QWidget* mainWindowOf(Workbench& workbench);

// The layout the folder check dialogs share: the text box, then the parser-error indicator in
// `PnlError`, the check button and "Cl&ose" on one row, then the status bar.
void layOutCheckDialog(QDialog* dialog, QWidget* memo, QWidget* popError, QPushButton* check,
                       QStatusBar* statusBar);

} // namespace mw::gui
