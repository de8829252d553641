/*
 * A fixed-size dialog that shows the parser error report in a read-only monospaced box, with copy,
 * help and close buttons above a status bar. The report's status line is kept in statusMessage_ so
 * it can be restored. showCopyMsg overwrites the bar for a while, the single-shot timer then
 * clears it, and each show of the window puts the report's status line back. Double-clicking a
 * report line emits lineActivated with its line number counted from 0.
 */
#include "gui/shell/ErrorWindow.h"

#include "gui/shell/HelpLinks.h"
#include "gui/shell/LineActivation.h"
#include "gui/shell/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace mw::gui {

ErrorWindow::ErrorWindow(Prompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts), memoError_(new QPlainTextEdit(this)),
      statusBar_(new QStatusBar(this)), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("TfError"));
    setWindowTitle(QStringLiteral("YAML parser error"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setFixedSize(464, 217 + 24);

    memoError_->setObjectName(QStringLiteral("MemoError"));
    memoError_->setAccessibleName(QStringLiteral("Error message"));
    memoError_->setReadOnly(true);
    memoError_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    memoError_->setFont(font);
    QPalette palette = memoError_->palette();
    // The colours are set explicitly, so the report box keeps white on black text whatever the
    // application palette is.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    memoError_->setPalette(palette);

    auto* copy = new QPushButton(QStringLiteral("&Copy details"), this);
    copy->setObjectName(QStringLiteral("BtnCopy"));
    copy->setToolTip(QStringLiteral("Copy error details to clipboard"));
    auto* help = new QPushButton(QStringLiteral("&Help on error"), this);
    help->setObjectName(QStringLiteral("BtnHelp"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    statusBar_->setSizeGripEnabled(false);
    timer_->setObjectName(QStringLiteral("Tmr"));
    timer_->setSingleShot(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    // There is no bottom margin, so the status bar sits flush with the dialog's lower edge.
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(memoError_);
    layout->addLayout(buttons);
    layout->addWidget(statusBar_);

    connect(copy, &QPushButton::clicked, this, [this] {
        prompts_.setClipboardText(memoError_->toPlainText());
        // The confirmation stays for 2000 ms. After that the timer empties the bar, and the
        // report's status line returns only on the next show.
        showCopyMsg(QStringLiteral("Error details copied to clipboard"), 2000);
    });
    connect(help, &QPushButton::clicked, this, [this] {
        openHelpPage(prompts_, QStringLiteral("/support/troubleshoot/#yaml-parser-errors"));
    });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // clearMessage leaves the bar empty; it does not bring back statusMessage_.
    connect(timer_, &QTimer::timeout, statusBar_, &QStatusBar::clearMessage);
    memoError_->setToolTip(QStringLiteral("Double-click an entry to go to its line"));
    // Block numbers from the filter match report lines because the report is set as plain text,
    // one block per line.
    onLineDoubleClicked(memoError_, [this](int line) { Q_EMIT lineActivated(line); });
}

void ErrorWindow::setReport(const QString& text, const QString& statusMessage) {
    memoError_->setPlainText(text);
    statusMessage_ = statusMessage;
    // The status line is stored as well as shown, so showEvent can restore it after a copy
    // message.
    statusBar_->showMessage(statusMessage_);
}

QString ErrorWindow::reportText() const {
    return memoError_->toPlainText();
}

QString ErrorWindow::statusText() const {
    return statusBar_->currentMessage();
}

void ErrorWindow::showCopyMsg(const QString& message, int durationMs) {
    statusBar_->showMessage(message);
    timer_->start(durationMs);
}

void ErrorWindow::showEvent(QShowEvent* event) {
    // Stopping the timer first keeps a pending clear from wiping out the restored status line just
    // after the window appears.
    timer_->stop();
    statusBar_->showMessage(statusMessage_);
    QDialog::showEvent(event);
}

} // namespace mw::gui
