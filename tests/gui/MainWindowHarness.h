#pragma once

#include "ScriptedPrompts.h"
#include "gui/shell/MainWindow.h"
#include "support/TempDir.h"

#include <memory>

class QsciScintilla;

namespace mw::test {

// A main window on a scratch settings file and active folder, with scripted prompts.
struct MainWindowHarness {
    TempDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<gui::MainWindow> window;

    // Writes the settings file (UTF-8 INI text) before the window starts.
    explicit MainWindowHarness(const QByteArray& settings = {}, const QStringList& arguments = {});
    QString settingsPath() const { return dir.filePath(QStringLiteral("Matchwright.ini")); }
    QString matchFolder() const { return dir.filePath(QStringLiteral("match")); }
    // Writes a file into the active folder and returns its path.
    QString writeMatchFile(const QString& name, const QByteArray& text = "matches: []\n") const {
        return dir.write(QStringLiteral("match/") + name, text);
    }
    // The window's swap copies live here, not in the user's own folder.
    QString swapFolder() const { return dir.filePath(QStringLiteral("swap")); }
    // Starts a new window on the same settings file (a restart).
    void restart(const QStringList& arguments = {});
    // Destroys the window without its close path, as a crash or a kill would end it.
    void crash();
    bool trigger(const QString& id);
    QStringList tabCaptions() const;
    QString settingsText() const;
    // Opens a new untitled tab holding `text`, with the focus in its editor.
    QsciScintilla* newDocument(const QString& text);
};

} // namespace mw::test
