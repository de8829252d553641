/*
 * Registers the print and print-preview commands and runs them on the workbench's active editor,
 * each time with a new high-resolution QsciPrinter named after the document. print asks a
 * QPrintDialog and prints only when it is accepted. preview is wrapped in beforePreview and
 * afterPreview, which switch a dark appearance to theme 0 and back while minimising and restoring
 * the window. The dialog is shown through runner_, a plain modal exec unless replaced.
 */
#include "gui/editor/PrintController.h"

#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/AppearanceController.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Workbench.h"

#include <QMainWindow>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

PrintController::PrintController(Workbench& workbench, AppearanceController& appearance,
                                 QMainWindow* window)
    : QObject(window), workbench_(workbench), appearance_(appearance), window_(window),
      runner_([](QPrintPreviewDialog& dialog) { dialog.exec(); }) {}

void PrintController::registerCommands() {
    // Both commands share this condition, so they are enabled only while a document is active.
    const auto hasDocument = [this] {
        return workbench_.documents().active() != nullptr;
    };
    workbench_.commands().add({QStringLiteral("actPrnPre"),
                               QStringLiteral("Print pre&view ..."),
                               [this] { preview(); },
                               {},
                               QStringLiteral("Print preview"),
                               hasDocument});
    workbench_.commands().add({QStringLiteral("actPrint"), QStringLiteral("&Print ..."),
                               [this] { print(); }, QKeySequence::Print,
                               QStringLiteral("Print file"), hasDocument});
}

void PrintController::print() {
    EditorView* active = workbench_.documents().active();
    if (active == nullptr)
        return;
    QsciPrinter printer(QPrinter::HighResolution);
    printer.setDocName(active->title());
    QPrintDialog dialog(&printer, window_);
    if (dialog.exec() == QDialog::Accepted)
        printer.printRange(active->editor());
}

void PrintController::preview() {
    EditorView* active = workbench_.documents().active();
    if (active == nullptr)
        return;
    QsciPrinter printer(QPrinter::HighResolution);
    printer.setDocName(active->title());
    // Runs before the dialog is built, so every page it renders shows the switched theme.
    beforePreview();
    {
        // The scope ends the dialog before afterPreview restores the theme and window.
        QPrintPreviewDialog dialog(&printer);
        dialog.setWindowTitle(QStringLiteral("Print preview - ") + active->title());
        // Each repaint request prints the whole editor into this printer; the captured reference
        // and pointer stay valid because the dialog dies inside this function.
        connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                [&printer, active] { printer.printRange(active->editor()); });
        runner_(dialog);
    }
    afterPreview();
}

void PrintController::beforePreview() {
    // -1 marks that no theme was switched; afterPreview checks it.
    themeBeforePreview_ = -1;
    if (!appearance_.isDark())
        return;
    window_->showMinimized();
    themeBeforePreview_ = appearance_.themeIndex();
    appearance_.applyTheme(0);
    // Readers of the flag still see the user's dark theme while the preview runs.
    appearance_.setDarkFlag(true);
}

void PrintController::afterPreview() {
    // Nothing to restore when beforePreview left a light appearance alone.
    if (themeBeforePreview_ < 0)
        return;
    appearance_.applyTheme(themeBeforePreview_);
    themeBeforePreview_ = -1;
    window_->showNormal();
}

} // namespace mw::gui
