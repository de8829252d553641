/*
 * Runs a bounded outside program on a worker thread while a local event loop keeps the window
 * alive. After a short delay it shows a modal busy box whose Cancel sets a flag that the run reads
 * through its limits. Everything lives on this function's stack, so the function returns only
 * after the worker has finished.
 */
#include "gui/espanso/BusyRun.h"

#include <QApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>

namespace mw::gui {

namespace {
// A quick run never shows the box.
constexpr int kShowBoxAfterMs = 400;
} // namespace

platform::BoundedRun runWhileBusy(QWidget* parent, const QString& program,
                                  const QStringList& arguments, platform::RunLimits limits,
                                  const QString& what) {
    // The flag lives on this stack and reaches the worker as a pointer, so the waitForFinished
    // below must come before the return.
    std::atomic<bool> cancel{false};
    limits.cancel = &cancel;
    QFutureWatcher<platform::BoundedRun> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(
        [program, arguments, limits] { return platform::runBounded(program, arguments, limits); }));

    QApplication::setOverrideCursor(Qt::BusyCursor);
    QPointer<QProgressDialog> box;
    QTimer showBox;
    showBox.setSingleShot(true);
    QObject::connect(&showBox, &QTimer::timeout, [&] {
        // A range of 0 to 0 makes the box a busy indicator with no percentage. The box is created
        // only if the timer fires, so box can still be null at the delete.
        box = new QProgressDialog(QStringLiteral("Running %1 ...").arg(what),
                                  QStringLiteral("Cancel"), 0, 0, parent);
        box->setObjectName(QStringLiteral("EspansoRun"));
        box->setAccessibleName(QStringLiteral("Running %1").arg(what));
        box->setWindowTitle(QStringLiteral("Espanso"));
        box->setWindowModality(Qt::ApplicationModal);
        box->setMinimumDuration(0);
        box->setAutoClose(false);
        box->setAutoReset(false);
        QObject::connect(box, &QProgressDialog::canceled, [&cancel] { cancel.store(true); });
        box->show();
    });
    showBox.start(kShowBoxAfterMs);
    if (!watcher.isFinished())
        loop.exec();
    // The loop also ends when the application quits: the program is not waited for then.
    if (!watcher.isFinished())
        cancel.store(true);
    watcher.waitForFinished();
    showBox.stop();
    delete box;
    QApplication::restoreOverrideCursor();
    return watcher.result();
}

} // namespace mw::gui
