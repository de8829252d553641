#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QMenu;
class QToolBar;
class QWidget;
class QsciScintilla;

namespace mw::gui {

class EditorView;
class MatchBuilderWindow;
class TemplatePopup;
class Workbench;

// Match authoring in the main window: the "New Espanso match" submenu of the editor's context
// menu (insert at the caret, add at the end of the file), the template popup (toolbar "New",
// Ctrl+J), the match builder ("Builder"), the date and time string builder ("Time") and the
// Cookbook tab.
class AuthoringController : public QObject {
    Q_OBJECT
public:
    // `currentEditor` gives the editor that last had the keyboard focus.
    AuthoringController(Workbench& workbench, std::function<QsciScintilla*()> currentEditor,
                        QWidget* window);

    void registerCommands();
    // "New", "Builder" and "Time".
    void addToolButtons(QToolBar* toolbar);
    void buildCookbook(QWidget* page);
    // The popup's colours and the builder's preview follow the theme.
    void setDark(bool dark);

    QMenu* newMatchMenu() const { return newMatchMenu_; }
    TemplatePopup* popup() const { return popup_; }
    // Nothing until the builder was first opened.
    MatchBuilderWindow* builder() const;
    // Opens a cookbook item in a new untitled tab with the triggers tree on it.
    EditorView* openCookbookItem(const QString& name);

private:
    void buildNewMatchMenu();
    void openBuilder();
    void openDateFormatDialog();

    Workbench& workbench_;
    std::function<QsciScintilla*()> currentEditor_;
    QWidget* window_;
    QMenu* newMatchMenu_ = nullptr;
    TemplatePopup* popup_ = nullptr;
    QPointer<MatchBuilderWindow> builder_;
    bool dark_ = false;
};

} // namespace mw::gui
