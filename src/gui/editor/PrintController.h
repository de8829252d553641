#pragma once

#include <QObject>
#include <functional>

class QMainWindow;
class QPrintPreviewDialog;

namespace mw::gui {

class AppearanceController;
class Workbench;

// Printing the active document, and its print preview. A preview under a dark theme shows the
// light colours: the window is minimised and the first theme chosen while it runs, then the
// theme is chosen again and the window restored.
class PrintController : public QObject {
    Q_OBJECT
public:
    PrintController(Workbench& workbench, AppearanceController& appearance, QMainWindow* window);

    // actPrint, actPrnPre.
    void registerCommands();
    void print();
    void preview();
    // ecPrnPreBeforeExecute and ecPrnPreAfterExecute: the theme switch around a preview.
    void beforePreview();
    void afterPreview();
    // Shows the preview dialog (tests replace it to run without a dialog).
    void setPreviewRunner(std::function<void(QPrintPreviewDialog&)> runner) {
        runner_ = std::move(runner);
    }

private:
    Workbench& workbench_;
    AppearanceController& appearance_;
    QMainWindow* window_;
    std::function<void(QPrintPreviewDialog&)> runner_;
    int themeBeforePreview_ = -1;
};

} // namespace mw::gui
