/*
 * Runs the CSV step between choosing the match file and choosing the folder. The dialog explains
 * what the export holds, and its Convert button parses the file on disk through buildCsvExport().
 * On failure it hands a report to the workbench's error window, shows the status text and reveals
 * the error button, which reopens that window, and the dialog stays open for another try. On
 * success the CSV text is kept in csvText_ and the dialog accepts, so the caller reads csvText()
 * after exec() returns.
 */
#include "gui/convert/CsvExportDialog.h"

#include "core/convert/CsvExport.h"
#include "gui/shell/Workbench.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace mw::gui {

CsvExportDialog::CsvExportDialog(Workbench& workbench, const QString& matchFilePath,
                                 QWidget* parent)
    : QDialog(parent), workbench_(workbench), matchFilePath_(matchFilePath),
      popError_(new QToolButton(this)), statusBar_(new QStatusBar(this)) {
    setObjectName(QStringLiteral("TfCvCsv"));
    setWindowTitle(QStringLiteral("Convert to CSV"));
    // Customising the hints leaves a title bar with a system menu and a close button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("MemoCvCsv"));
    memo->setReadOnly(true);
    memo->setPlainText(QStringLiteral("This function will create a standard CSV\n"
                                      "file with the following fields:\n"
                                      "* Trigger\n"
                                      "* Replacement text\n"
                                      "* Label\n"
                                      "* Word trigger\n"
                                      "* Case propagation"));
    memo->setFixedSize(300, 140);

    popError_->setObjectName(QStringLiteral("PopError"));
    popError_->setText(QStringLiteral("YAML parser error !"));
    popError_->setStyleSheet(QStringLiteral(
        "QToolButton { background: #FF4500; color: white; font-weight: bold; padding: 2px 8px; }"));
    // Hidden until a parse fails; nothing here hides it again, so after one failure it stays
    // visible until the dialog closes.
    popError_->hide();
    connect(popError_, &QToolButton::clicked, this,
            [this] { workbench_.showErrorWindow(popError_); });

    auto* convert = new QPushButton(QStringLiteral("&Convert"), this);
    convert->setObjectName(QStringLiteral("BtnCvCsv"));
    // As the default button, Enter in the dialog runs the conversion.
    convert->setDefault(true);
    connect(convert, &QPushButton::clicked, this, &CsvExportDialog::BtnCvCsvClick);
    auto* close = new QPushButton(QStringLiteral("Cl&ose"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    // Close rejects, which the caller treats as cancel; csvText_ stays empty.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    statusBar_->setSizeGripEnabled(false);
    statusBar_->showMessage(QStringLiteral("Current file: ") +
                            QFileInfo(matchFilePath_).fileName());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(popError_);
    buttons->addStretch();
    buttons->addWidget(convert);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo);
    layout->addLayout(buttons);
    layout->addWidget(statusBar_);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString CsvExportDialog::statusText() const {
    return statusBar_->currentMessage();
}

void CsvExportDialog::BtnCvCsvClick() {
    // Each click parses the file anew, so pressing Convert again retries the same path.
    auto built = convert::buildCsvExport(matchFilePath_);
    if (!built) {
        const QString status = convert::csvExportParserErrorStatus();
        // The same status text goes to the error window's report and to the status bar, so both
        // show one message.
        workbench_.setErrorWindowReport(
            convert::csvExportParserErrorEntry(matchFilePath_, built.error().message), status);
        statusBar_->showMessage(status);
        popError_->show();
        return;
    }
    // The text is moved out of the result before accept(), so it is ready when exec() returns.
    csvText_ = std::move(*built);
    accept();
}

} // namespace mw::gui
