/*
 * Builds and restarts the main window under test on a scratch settings file whose ActiveFolder
 * points at the temporary match folder. It also offers helpers that run a command, or read tabs
 * and settings, after pumping the event queue.
 */
#include "MainWindowHarness.h"

#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/CommandRegistry.h"

#include <QApplication>
#include <QTabWidget>
#include <Qsci/qsciscintilla.h>

namespace mw::test {

// The match folder is created and ActiveFolder written first, with any caller settings appended
// after it, so the window's first start reads them. Caller text can add keys to [ComponentProps]
// or open new sections.
MainWindowHarness::MainWindowHarness(const QByteArray& settings, const QStringList& arguments) {
    dir.mkdir(QStringLiteral("match"));
    QByteArray text = "[ComponentProps]\nActiveFolder=" + matchFolder().toUtf8() + "\n";
    if (!settings.isEmpty())
        text += settings;
    dir.write(QStringLiteral("Matchwright.ini"), text);
    restart(arguments);
}

// Closing the old window runs its close path, which writes the settings the next window reads.
// Assigning the new window then destroys the old one.
void MainWindowHarness::restart(const QStringList& arguments) {
    if (window)
        window->close();
    window =
        std::make_unique<gui::MainWindow>(gui::MainWindow::Options{.settingsFile = settingsPath(),
                                                                   .arguments = arguments,
                                                                   .prompts = &prompts,
                                                                   .swapFolder = swapFolder()});
    window->show();
    // Lets the window finish showing and any queued start-up work run before the test goes on.
    QApplication::processEvents();
}

void MainWindowHarness::crash() {
    window.reset();
}

bool MainWindowHarness::trigger(const QString& id) {
    // Returns whether the registry ran the command; events are then processed so that its effects
    // are visible.
    const bool ran = window->commands().trigger(id);
    QApplication::processEvents();
    return ran;
}

QStringList MainWindowHarness::tabCaptions() const {
    QStringList captions;
    QTabWidget* tabs = window->documents().tabWidget();
    for (int i = 0; i < tabs->count(); ++i)
        captions.append(tabs->tabText(i));
    return captions;
}

QString MainWindowHarness::settingsText() const {
    return QString::fromUtf8(readAll(settingsPath()));
}

QsciScintilla* MainWindowHarness::newDocument(const QString& text) {
    trigger(QStringLiteral("miNew"));
    QsciScintilla* editor = window->documents().active()->editor();
    editor->setText(text);
    editor->setFocus();
    QApplication::processEvents();
    return editor;
}

} // namespace mw::test
