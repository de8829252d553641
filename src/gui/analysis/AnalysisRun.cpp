/*
 * Supplies the pieces the analysis dialogs share: the delayed progress dialog behind
 * runWithProgress, the parser-error indicator button, the main-window lookup and the check-dialog
 * layout. RunProgressDisplay polls the run's atomic counters from a timer on the GUI thread, which
 * ticks only while runWithProgress's event loop runs. It creates its QProgressDialog lazily once
 * the run has lasted kShowAfterMs, so short runs show nothing. The display and its dialog end with
 * the run.
 */
#include "gui/analysis/AnalysisRun.h"

#include <QVBoxLayout>

#include <QStatusBar>

#include <QPushButton>

#include <QHBoxLayout>

#include <QDialog>

#include "gui/editor/DocumentTabs.h"
#include "gui/shell/Workbench.h"

#include <QDateTime>
#include <QProgressDialog>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace mw::gui {

namespace {
// A run must last at least this long before the progress dialog appears; with 100 ms ticks it
// shows on the first tick at or after 500 ms.
constexpr qint64 kShowAfterMs = 500;
constexpr int kRefreshMs = 100;
} // namespace

RunProgressDisplay::RunProgressDisplay(QWidget* parent, analysis::RunProgress& progress,
                                       bool cancellable)
    : parent_(parent), progress_(progress), cancellable_(cancellable),
      startedMs_(QDateTime::currentMSecsSinceEpoch()) {
    // The timer is a child of the display, so it stops and is deleted together with it.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &RunProgressDisplay::update);
    timer->start(kRefreshMs);
}

RunProgressDisplay::~RunProgressDisplay() {
    // Deleting the dialog here removes it as soon as the run ends, instead of leaving it alive as
    // a child of parent_ or as a separate window when parent_ is null.
    delete dialog_;
}

void RunProgressDisplay::update() {
    if (dialog_ == nullptr) {
        if (QDateTime::currentMSecsSinceEpoch() - startedMs_ < kShowAfterMs)
            return;
        dialog_ = new QProgressDialog(parent_);
        dialog_->setObjectName(QStringLiteral("RunProgress"));
        dialog_->setWindowTitle(QStringLiteral("Reading match files"));
        dialog_->setLabelText(QStringLiteral("Reading match files..."));
        dialog_->setWindowModality(Qt::ApplicationModal);
        // Auto reset and auto close are off so that the dialog neither resets nor hides when the
        // count reaches the total; it stays until the display is destroyed.
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
        // The delay is already handled above, so the dialog's own minimum duration is zeroed and
        // it appears at once.
        dialog_->setMinimumDuration(0);
        if (cancellable_)
            connect(dialog_, &QProgressDialog::canceled, this,
                    [this] { progress_.cancel.store(true); });
        else
            dialog_->setCancelButton(nullptr);
        dialog_->show();
    }
    // Without a known total the dialog shows a busy bar.
    const int total = progress_.filesTotal.load(std::memory_order_relaxed);
    // The total is re-read on each tick, so a total set later switches the bar from busy to
    // counted.
    dialog_->setMaximum(total);
    if (total > 0)
        dialog_->setValue(std::min(progress_.filesDone.load(std::memory_order_relaxed), total));
}

QToolButton* makeParserErrorIndicator(Workbench& workbench, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("PopError"));
    button->setText(QStringLiteral("YAML parser error !"));
    button->setStyleSheet(QStringLiteral(
        "QToolButton { background: #FF4500; color: white; font-weight: bold; padding: 2px 8px; }"));
    button->hide();
    // The button is the connection's context, which ends the connection when the button is
    // destroyed, and it is also the widget passed to showErrorWindow. The workbench, captured by
    // reference, must outlive the button.
    QObject::connect(button, &QToolButton::clicked, button,
                     [&workbench, button] { workbench.showErrorWindow(button); });
    return button;
}

QWidget* mainWindowOf(Workbench& workbench) {
    // window() climbs from the documents' tab widget to its top-level widget.
    return workbench.documents().tabWidget()->window();
}

void layOutCheckDialog(QDialog* dialog, QWidget* memo, QWidget* popError, QPushButton* check,
                       QStatusBar* statusBar) {
    // The indicator is wrapped in PnlError with zero margins so that it lines up with the buttons
    // on the same row.
    auto* pnlError = new QWidget(dialog);
    pnlError->setObjectName(QStringLiteral("PnlError"));
    auto* errorLayout = new QHBoxLayout(pnlError);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    errorLayout->addWidget(popError);

    check->setObjectName(QStringLiteral("BtnChk"));
    // The check button is the default, so Enter in the dialog presses it.
    check->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Cl&ose"), dialog);
    close->setObjectName(QStringLiteral("BtnClose"));
    // Close rejects the dialog, the same result as the window's close button.
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);

    statusBar->setObjectName(QStringLiteral("StatusBar"));
    statusBar->setSizeGripEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlError);
    buttons->addStretch();
    buttons->addWidget(check);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(dialog);
    // Stretch 1 lets the text box take all extra height.
    layout->addWidget(memo, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar);
}

} // namespace mw::gui
