#pragma once

#include "core/settings/EditorSettings.h"
#include "core/settings/RecentList.h"
#include "core/workspace/DocumentSet.h"
#include "core/workspace/TypingKeys.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <expected>
#include <functional>

class QMenu;
class QTabWidget;

namespace mw::gui {

class EditorView;
class Workbench;

// The editor area: the open documents (a DocumentSet) shown as the tabs of `PgCtrlEdit`, and
// the file commands on them. The set decides; the tab widget follows.
class DocumentTabs : public QObject, public workspace::DocumentHost {
    Q_OBJECT
public:
    DocumentTabs(Workbench& workbench, QTabWidget* tabs, QObject* parent = nullptr);

    QTabWidget* tabWidget() const { return tabs_; }
    const workspace::DocumentSet& set() const { return set_; }
    int count() const { return set_.count(); }
    EditorView* active() const;
    EditorView* frame(int index) const;
    settings::RecentList& recentFiles() { return recent_; }

    // New: a new untitled tab, or nullptr with "Maximum frame count" when 99 tabs are open.
    EditorView* newDocument();
    // Opens `path` in a tab (asking "File already open" when a tab holds it); nullptr when no
    // file is there or it cannot be read (the reason is shown unless `quiet`).
    EditorView* openFile(const QString& path, bool quiet = false);
    // The tab a recovered copy of `path` goes into: the tab holding the file, else the file
    // opened into a new tab, else (the file is gone or unreadable) a new empty tab that belongs
    // to it. nullptr only when no tab could be made.
    EditorView* tabForRecoveredFile(const QString& path);
    // What a generated text is: matches to review and save, or a report (a list, a program's
    // output) that is shown as YAML but not checked as a match file.
    enum class GeneratedText { Matches, Report };
    // The shared operation for generated texts: a new untitled tab holding `crlfText`, caret at
    // the start; nullptr when no tab could be made.
    EditorView* openTextInNewTab(const QString& crlfText,
                                 GeneratedText kind = GeneratedText::Matches);
    // A new, empty, read-only tab captioned "Espanso log (read-only)" (not numbered as
    // untitled), made active with the window title to match and the triggers tree unbound.
    EditorView* openLogTab();
    // The index of the log tab; -1 when none is open.
    int logIndex() const { return set_.indexOfLog(); }
    // What "Reload file" runs while the log tab is active.
    void setLogReloader(std::function<void()> reload) { logReloader_ = std::move(reload); }
    // SaveFrame: the save dialog when asked or untitled, the overwrite questions, the write.
    void saveFrame(EditorView* document, bool askForName);
    void saveAll();

    bool closeActive() { return set_.closeActive(*this) && afterClose(); }
    bool closeTab(int index);
    bool closeAll();
    bool closeOthers();
    bool closeLeft();
    bool closeRight();
    // The main window's close query; true when the window may close.
    bool closeQuery();
    // Reload file: reads the active document's file again (asking first when it has unsaved
    // changes).
    void reloadActive();
    // Asks `title`: `lead` + "Do you want to reload it?". When `document` has unsaved changes
    // the question says that a reload replaces them and No is the default. True for Yes.
    bool askReload(const EditorView* document, const QString& title, const QString& lead);
    // Reads the document's file again as one undoable step and binds the triggers tree to it.
    std::expected<void, QString> reload(EditorView* document);
    void copyActivePath();
    void showActiveInFolder();
    void sortByCaption();
    void openRecent(int number);

    // Points the triggers tree at `document` (a generated text that is a match file).
    void bindTriggers(EditorView* document) { Q_EMIT triggersBind(document); }

    // Appearance for every open editor.
    void applyTheme(bool dark);
    void applyZoom(int percent);
    void applyWrap(bool wrap, bool atWindowEdge);
    // Every open editor takes `settings`, keeping the zoom in use.
    void applyEditorSettings(const settings::EditorSettings& settings);

    // DocumentHost
    workspace::SaveAnswer askSaveChanges(workspace::DocumentId id, bool offerAll) override;
    void saveDocument(workspace::DocumentId id) override;
    void destroyDocument(workspace::DocumentId id) override;

Q_SIGNALS:
    void activeChanged(mw::gui::EditorView* document);
    void recentFilesChanged();
    // A document was saved to disk (the file list refreshes).
    void saved(const QString& path);
    // The triggers tree follows this document (nullptr: it shows that no YAML file is bound).
    void triggersBind(mw::gui::EditorView* document);
    // After a save: the triggers tree shows this document, and builds it again only when it
    // showed another one.
    void triggersFollow(mw::gui::EditorView* document);
    // A document was created: the triggers tree goes back to document order.
    void frameCreated();
    // A document's tab was made, or is being closed (not when the window goes away with it).
    void frameAdded(mw::gui::EditorView* document);
    void frameClosing(mw::gui::EditorView* document);
    // Relayed from the documents, so the window connects once.
    void caretMoved();
    void editorFocused(mw::gui::EditorView* document);
    void gutterMenuRequested(const QPoint& at);
    // A zoom key or Ctrl with the wheel in an editor.
    void zoomRequested(mw::workspace::ZoomStep step);
    // The user went to another program (the file manager): no editor is the current one.
    void currentEditorLeft();
    // A document with a file was closed (reopening the last closed file).
    void fileClosed(const QString& path);
    void textMenuRequested(mw::gui::EditorView* document, QMenu* menu);

private:
    EditorView* createFrame(const QString& caption, workspace::DocumentId id);
    EditorView* frameOf(workspace::DocumentId id) const { return frames_.value(id); }
    workspace::DocumentId idOf(const EditorView* document) const;
    void onTabChanged(int index);
    void syncTabsToSet();
    bool afterClose();
    void onTitleChanged(EditorView* document);
    void addRecent(const QString& path);
    // The setting that puts the active document's path into the window caption.
    bool showPathInCaption() const;
    // The lexer for the opened file, then the settings and the zoom.
    void applyLexer(EditorView* document);

    Workbench& workbench_;
    QTabWidget* tabs_;
    workspace::DocumentSet set_;
    QHash<workspace::DocumentId, EditorView*> frames_;
    settings::RecentList recent_;
    bool syncing_ = false;
    std::function<void()> logReloader_;
};

} // namespace mw::gui
