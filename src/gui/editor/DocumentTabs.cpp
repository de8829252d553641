/*
 * Shows the open documents as tabs, with a DocumentSet (`set_`) as the authority on order,
 * captions and the active entry, and `frames_` mapping each DocumentId to its EditorView. The tab
 * widget is brought into line with the set by syncTabsToSet. The `syncing_` flag makes the tab
 * widget's own currentChanged and tabMoved signals be ignored while this code moves, adds or
 * removes tabs. Close operations call the set with `*this` as its DocumentHost, so the set calls
 * back askSaveChanges, saveDocument and destroyDocument, and afterClose then updates the tabs,
 * window caption, YAML commands and triggers tree.
 */
#include "gui/editor/DocumentTabs.h"

#include "core/settings/EditorSettings.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "core/text/TextFile.h"
#include "core/workspace/EditorChoices.h"
#include "gui/editor/EditorKeyFilter.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

using workspace::DocumentId;
using workspace::SaveAnswer;

namespace {

// Filter list for the Save as dialog, in Qt's format: entries separated by ";;", each a
// description followed by its patterns in parentheses.
const QString kFileFilter = QStringLiteral("YML files (*.yml);;Markdown files (*.md *.mdx);;"
                                           "Batch files (*.bat *.cmd);;Powershell scripts (*.ps1);;"
                                           "Text files (*.txt);;All files (*)");

// Also accepts a caption ending in "*", as a modified document's caption may (e.g. "a.yml*");
// other extensions such as ".yaml" do not count.
bool isYamlCaption(const QString& caption) {
    return caption.endsWith(QStringLiteral(".yml")) || caption.endsWith(QStringLiteral(".yml*"));
}

} // namespace

DocumentTabs::DocumentTabs(Workbench& workbench, QTabWidget* tabs, QObject* parent)
    : QObject(parent), workbench_(workbench), tabs_(tabs) {
    tabs_->setTabsClosable(true);
    tabs_->setMovable(true);
    tabs_->setDocumentMode(true);
    connect(tabs_, &QTabWidget::currentChanged, this, &DocumentTabs::onTabChanged);
    connect(tabs_, &QTabWidget::tabCloseRequested, this, &DocumentTabs::closeTab);
    // A double click on the tab strip's own background, with a tab open, makes a new document.
    connect(tabs_, &QTabWidget::tabBarDoubleClicked, this, [this](int index) {
        // An index below 0 means the double click did not land on a tab.
        if (index < 0 && count() > 0)
            newDocument();
    });
    // A drag by the user reorders the set to match; while syncTabsToSet moves tabs itself the set
    // already holds that order, so the move is not applied a second time.
    connect(tabs_->tabBar(), &QTabBar::tabMoved, this, [this](int from, int to) {
        if (!syncing_)
            set_.move(from, to);
    });
}

// nullptr when the set has no active entry.
EditorView* DocumentTabs::active() const {
    const auto* entry = set_.active();
    return entry ? frameOf(entry->id) : nullptr;
}

// Indexes follow the set's order, which syncTabsToSet keeps equal to the tab order; out-of-range
// indexes give nullptr.
EditorView* DocumentTabs::frame(int index) const {
    if (index < 0 || index >= set_.count())
        return nullptr;
    return frameOf(set_.entries()[static_cast<std::size_t>(index)].id);
}

// Linear search over the frame map; 0 stands for "not registered", which onTitleChanged relies on.
DocumentId DocumentTabs::idOf(const EditorView* document) const {
    for (auto it = frames_.cbegin(); it != frames_.cend(); ++it)
        if (it.value() == document)
            return it.key();
    return 0;
}

// Builds the view, registers it under `id` before anything can look it up, relays its signals,
// then applies the YAML lexer, the editor settings and the zoom before the tab is shown.
EditorView* DocumentTabs::createFrame(const QString& caption, DocumentId id) {
    auto* frame = new EditorView(caption);
    frames_.insert(id, frame);
    connect(frame, &EditorView::titleChanged, this, &DocumentTabs::onTitleChanged);
    connect(frame, &EditorView::caretMoved, this, &DocumentTabs::caretMoved);
    connect(frame, &EditorView::focused, this, &DocumentTabs::editorFocused);
    connect(frame, &EditorView::gutterMenuRequested, this, &DocumentTabs::gutterMenuRequested);
    connect(new EditorKeyFilter(frame->editor()), &EditorKeyFilter::zoomRequested, this,
            &DocumentTabs::zoomRequested);
    connect(frame, &EditorView::textMenuRequested, this, &DocumentTabs::textMenuRequested);
    // Only http, https, ftp and mailto addresses reach here, already parsed.
    connect(frame, &EditorView::linkActivated, this, [this](const QUrl& url) {
        workbench_.prompts().openUrl(url.toString(QUrl::FullyEncoded));
    });
    // The settings file is read again for each new frame, so the saved settings apply.
    const settings::IniFile ini = settings::IniFile::openOrDefaults(workbench_.settingsFilePath());
    frame->setLexerKind(workspace::LexerKind::Yaml, workbench_.darkTheme());
    frame->configure(settings::readEditorSettings(ini), workbench_.readOnlyRun());
    frame->setZoomPercent(workbench_.zoomPercent());
    // addTab can emit currentChanged (e.g. for the first tab); the guard keeps that from rewriting
    // the set's active index, and syncTabsToSet then moves the tab to the set's position and
    // selects the set's active one.
    syncing_ = true;
    tabs_->addTab(frame, caption);
    syncing_ = false;
    syncTabsToSet();
    Q_EMIT frameAdded(frame);
    Q_EMIT frameCreated();
    Q_EMIT triggersBind(frame);
    Q_EMIT activeChanged(frame);
    return frame;
}

// Walks the set in order and moves each frame's tab to its index; positions before `i` are already
// settled. Example: set [B, A], tabs [A, B]: at i=0 B is at 1 and moves to 0, giving [B, A]; at
// i=1 A is already in place.
void DocumentTabs::syncTabsToSet() {
    // moveTab emits tabMoved and setCurrentIndex emits currentChanged; without the guard their
    // handlers would write back into the set mid-walk.
    syncing_ = true;
    const auto& entries = set_.entries();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        EditorView* frame = frameOf(entries[static_cast<std::size_t>(i)].id);
        const int at = tabs_->indexOf(frame);
        if (at >= 0 && at != i)
            tabs_->tabBar()->moveTab(at, i);
        tabs_->setTabText(i, entries[static_cast<std::size_t>(i)].caption);
    }
    if (set_.activeIndex() >= 0)
        tabs_->setCurrentIndex(set_.activeIndex());
    syncing_ = false;
}

EditorView* DocumentTabs::newDocument() {
    const auto id = set_.addUntitled();
    // addUntitled gives no id when the set refuses another document; the message reports that 99
    // frames are open.
    if (!id) {
        workbench_.prompts().error(QStringLiteral("Maximum frame count"),
                                   QStringLiteral("You have 99 open editor frames\r\n"
                                                  "More frames cannot be added"));
        return nullptr;
    }
    // createFrame has already emitted triggersBind(frame); the nullptr emitted below overrides it,
    // so an untitled tab leaves the triggers tree unbound.
    EditorView* frame = createFrame(set_.find(*id)->caption, *id);
    workbench_.setWindowCaption(set_.captionAfterNew(showPathInCaption()));
    workbench_.setYamlCommandsEnabled(false);
    Q_EMIT triggersBind(nullptr);
    return frame;
}

EditorView* DocumentTabs::openFile(const QString& path, bool quiet) {
    const QFileInfo info(path);
    // A missing path or a directory gives nullptr with no message, even when not `quiet`.
    if (!info.isFile())
        return nullptr;
    const QString fullPath = info.absoluteFilePath();
    Prompts& prompts = workbench_.prompts();
    // The file is already open: its tab is activated and the reload question still shows; `quiet`
    // only hides a reload error.
    if (const int open = set_.indexOfFile(fullPath); open >= 0) {
        set_.setActiveIndex(open);
        syncTabsToSet();
        EditorView* frame = active();
        if (askReload(frame, QStringLiteral("File already open"),
                      info.fileName() + QStringLiteral(" is already open \r\n"))) {
            if (const auto loaded = reload(frame); !loaded && !quiet)
                prompts.error(QStringLiteral("Open file"), loaded.error());
        }
        // The window shows the document as after a change of the active tab.
        workbench_.setWindowCaption(set_.windowCaption(showPathInCaption()));
        workbench_.setYamlCommandsEnabled(isYamlCaption(set_.active()->caption));
        Q_EMIT activeChanged(frame);
        frame->editor()->setFocus();
        return frame;
    }
    // The entry is added to the set first so createFrame has an id; if loading fails it is dropped
    // again and afterClose brings the window back in line with the tab now active.
    const DocumentId id = set_.addDocument(fullPath, info.fileName());
    EditorView* frame = createFrame(info.fileName(), id);
    if (const auto loaded = frame->loadFile(fullPath); !loaded) {
        set_.drop(id, *this);
        afterClose();
        if (!quiet)
            prompts.error(QStringLiteral("Open file"), loaded.error());
        return nullptr;
    }
    addRecent(path);
    applyLexer(frame);
    workbench_.setWindowCaption(showPathInCaption() ? QStringLiteral("Matchwright - ") + path
                                                    : QStringLiteral("Matchwright"));
    // Only a ".yml" name enables the YAML commands and binds the triggers tree.
    const bool isYaml = info.fileName().endsWith(QStringLiteral(".yml"));
    workbench_.setYamlCommandsEnabled(isYaml);
    Q_EMIT triggersBind(isYaml ? frame : nullptr);
    if (frame->wrapSuppressed())
        workbench_.setStatusText(2, QStringLiteral("Large file: word wrap is off"));
    Q_EMIT activeChanged(frame);
    frame->editor()->setFocus();
    return frame;
}

// The first check activates an open tab without openFile's "File already open" question. If the
// file cannot be opened, a tab is still made with the file name set but no text, its lexer chosen
// by that name.
EditorView* DocumentTabs::tabForRecoveredFile(const QString& path) {
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    if (const int open = set_.indexOfFile(fullPath); open >= 0) {
        set_.setActiveIndex(open);
        syncTabsToSet();
        return active();
    }
    if (EditorView* opened = openFile(fullPath, true))
        return opened;
    const QString name = QFileInfo(fullPath).fileName();
    const DocumentId id = set_.addDocument(fullPath, name);
    EditorView* frame = createFrame(name, id);
    frame->setFileName(fullPath);
    applyLexer(frame);
    Q_EMIT triggersBind(name.endsWith(QStringLiteral(".yml")) ? frame : nullptr);
    return frame;
}

// Goes through newDocument, so the set's limit on documents applies and the triggers tree starts
// unbound.
EditorView* DocumentTabs::openTextInNewTab(const QString& crlfText, GeneratedText kind) {
    EditorView* frame = newDocument();
    if (frame == nullptr)
        return nullptr;
    frame->setReport(kind == GeneratedText::Report);
    frame->setGeneratedText(crlfText);
    frame->editor()->setCursorPosition(0, 0);
    return frame;
}

EditorView* DocumentTabs::openLogTab() {
    // The third argument marks the entry as the log; onTabChanged and reloadActive check it.
    const DocumentId id = set_.addDocument(QString(), workspace::logTabCaption(), true);
    EditorView* frame = createFrame(workspace::logTabCaption(), id);
    // Replaces the YAML lexer createFrame applied; the log gets no highlighting.
    frame->setLexerKind(workspace::LexerKind::None, workbench_.darkTheme());
    frame->setAlwaysReadOnly(true);
    const bool showPath = settings::IniFile::openOrDefaults(workbench_.settingsFilePath())
                              .readBool(settings::Keys::ShowPath);
    workbench_.setWindowCaption(set_.windowCaption(showPath));
    workbench_.setYamlCommandsEnabled(false);
    Q_EMIT triggersBind(nullptr);
    return frame;
}

// Chooses the lexer from the file name, then reapplies settings and zoom after the lexer change.
void DocumentTabs::applyLexer(EditorView* document) {
    document->setLexerKind(workspace::lexerForFile(document->fileName(), false),
                           workbench_.darkTheme());
    const settings::IniFile ini = settings::IniFile::openOrDefaults(workbench_.settingsFilePath());
    document->configure(settings::readEditorSettings(ini), workbench_.readOnlyRun());
    document->setZoomPercent(workbench_.zoomPercent());
}

void DocumentTabs::saveFrame(EditorView* document, bool askForName) {
    if (document == nullptr)
        return;
    Prompts& prompts = workbench_.prompts();
    bool written = false;
    // Untitled documents always get the dialog; the suggested name is the active folder plus the
    // title with its "*" removed.
    if (askForName || document->isNewFile()) {
        const QString suggested =
            document->isNewFile()
                ? QDir(workbench_.activeFolder()).filePath(document->title().remove(u'*'))
                : document->fileName();
        const auto chosen = prompts.saveFileName(QStringLiteral("Save as"), suggested, kFileFilter,
                                                 QStringLiteral("yml"));
        if (chosen) {
            const QString name = QFileInfo(*chosen).absoluteFilePath();
            // Another tab holding the chosen file is dropped from the set before the write.
            const int other = set_.indexOfFile(name);
            if (other >= 0 && frame(other) != document)
                set_.drop(set_.entries()[static_cast<std::size_t>(other)].id, *this);
            const bool existed = QFileInfo::exists(name);
            if (document->saveFile(name, prompts)) {
                written = true;
                // Added to the recent list when the file did not exist before, or when isTheFile
                // holds for the name.
                if (!existed || document->isTheFile(name))
                    addRecent(name);
                Q_EMIT saved(name);
            }
        }
    } else if (document->saveFile(document->fileName(), prompts)) {
        written = true;
        Q_EMIT saved(document->fileName());
    }
    // A save changes nothing on screen: the lexer changes only with the extension, the view,
    // the zoom and the settings applied to the editor stay as they are.
    document->changeLexerKind(workspace::lexerForFile(document->fileName(), true),
                              workbench_.darkTheme());
    // Runs whether or not anything was written, including a cancelled dialog, so the set and tab
    // captions take the document's current name and title.
    const DocumentId id = idOf(document);
    set_.setFileName(id, document->fileName(), document->title());
    syncTabsToSet();
    // The window follows the active document under its new name (Save all saves others too).
    if (written && document == active()) {
        workbench_.setWindowCaption(set_.windowCaption(showPathInCaption()));
        // A non-.yml name turns the YAML commands off; a .yml file turns them on only when it
        // contains "matches:", otherwise they stay as they were.
        if (!document->fileName().endsWith(QStringLiteral(".yml")))
            workbench_.setYamlCommandsEnabled(false);
        else if (document->containsUtf8("matches:"))
            workbench_.setYamlCommandsEnabled(true);
    }
    Q_EMIT triggersFollow(document);
}

void DocumentTabs::saveAll() {
    // Goes by index; an untitled modified document still gets the Save as dialog, since saveFrame
    // asks whenever the document is new.
    for (int i = 0; i < count(); ++i)
        if (EditorView* document = frame(i); document && document->isModified())
            saveFrame(document, false);
}

// DocumentHost callback the set uses while closing. An unknown id answers No. An untitled document
// is named by its caption minus the last character, e.g. "X*" asks about "X".
SaveAnswer DocumentTabs::askSaveChanges(DocumentId id, bool offerAll) {
    const EditorView* document = frameOf(id);
    if (document == nullptr)
        return SaveAnswer::No;
    QString title;
    QString text = QStringLiteral("Do you want to save changes to ");
    if (!document->isNewFile()) {
        title = QStringLiteral("Confirm save");
        text += QFileInfo(document->fileName()).fileName() + QStringLiteral("?");
    } else {
        title = QStringLiteral("Save changes?");
        text += set_.find(id)->caption.chopped(1) + QStringLiteral("?");
    }
    // Button flags are combined bitwise; All is offered only when the set asks about several
    // documents.
    const unsigned buttons = Yes | No | Cancel | (offerAll ? All : 0U);
    switch (workbench_.prompts().message(title, text, PromptIcon::Question, buttons)) {
    case Yes:
        return SaveAnswer::Yes;
    case No:
        return SaveAnswer::No;
    case All:
        return SaveAnswer::All;
    // Cancel, or any other result such as a dismissed dialog, stops the close.
    default:
        return SaveAnswer::Cancel;
    }
}

void DocumentTabs::saveDocument(DocumentId id) {
    saveFrame(frameOf(id), false);
}

// Taking the frame out of the map first means idOf and frameOf no longer find it; an unknown id
// does nothing.
void DocumentTabs::destroyDocument(DocumentId id) {
    EditorView* frame = frames_.take(id);
    if (frame == nullptr)
        return;
    // Listeners get the frame while its tab still exists.
    Q_EMIT frameClosing(frame);
    // Removing the current tab emits currentChanged, which must not reach the set during removal.
    syncing_ = true;
    tabs_->removeTab(tabs_->indexOf(frame));
    syncing_ = false;
    if (!frame->fileName().isEmpty())
        Q_EMIT fileClosed(frame->fileName());
    // Deletion waits for the event loop, so callers still on the stack, such as a tab's close
    // signal, keep a valid frame.
    frame->deleteLater();
}

// Always returns true, so closeActive's `&&` chain yields the set's answer. With no document left
// the window goes back to its plain caption and the version in status panel 2; otherwise the new
// active document is unfolded and rebound.
bool DocumentTabs::afterClose() {
    syncTabsToSet();
    EditorView* current = active();
    if (current == nullptr) {
        workbench_.setWindowCaption(QStringLiteral("Matchwright"));
        workbench_.setStatusText(2, QStringLiteral("Version " MATCHWRIGHT_VERSION));
        workbench_.setYamlCommandsEnabled(false);
        Q_EMIT triggersBind(nullptr);
    } else {
        workbench_.setWindowCaption(set_.captionAfterClose(showPathInCaption()));
        current->foldAll(false);
        // Enables the YAML commands for a .yml caption; otherwise they are left as they were.
        if (isYamlCaption(set_.active()->caption))
            workbench_.setYamlCommandsEnabled(true);
        Q_EMIT triggersBind(current);
    }
    Q_EMIT activeChanged(current);
    return true;
}

bool DocumentTabs::closeTab(int index) {
    // An index out of range counts as closed.
    if (index < 0 || index >= count())
        return true;
    const bool closed =
        set_.closeDocument(set_.entries()[static_cast<std::size_t>(index)].id, *this);
    // Runs whether or not the set closed the document, so the tabs match what the set now holds.
    afterClose();
    return closed;
}

bool DocumentTabs::closeAll() {
    // The result is the set's; afterClose runs either way so the tabs and window match whatever
    // the set closed.
    const bool finished = set_.closeAll(*this);
    afterClose();
    return finished;
}

bool DocumentTabs::closeOthers() {
    const bool finished = set_.closeOthers(*this);
    afterClose();
    return finished;
}

bool DocumentTabs::closeLeft() {
    const bool finished = set_.closeLeft(*this);
    afterClose();
    return finished;
}

bool DocumentTabs::closeRight() {
    const bool finished = set_.closeRight(*this);
    afterClose();
    return finished;
}

bool DocumentTabs::closeQuery() {
    // The set calls the callback during the query; each call brings the tab widget in line with
    // the set.
    return set_.closeQuery(*this, [this](int) { syncTabsToSet(); });
}

void DocumentTabs::onTabChanged(int index) {
    // Ignored while this code changes tabs itself, and for -1, which the widget reports when no
    // tab is left.
    if (syncing_ || index < 0)
        return;
    set_.setActiveIndex(index);
    EditorView* current = active();
    if (current == nullptr)
        return;
    current->foldAll(false);
    workbench_.setWindowCaption(set_.windowCaption(showPathInCaption()));
    if (isYamlCaption(set_.active()->caption))
        workbench_.setYamlCommandsEnabled(true);
    // The log tab never binds the triggers tree.
    Q_EMIT triggersBind(set_.active()->isLog ? nullptr : current);
    Q_EMIT activeChanged(current);
}

void DocumentTabs::onTitleChanged(EditorView* document) {
    const DocumentId id = idOf(document);
    // 0: the frame is not registered, e.g. it was already destroyed.
    if (id == 0)
        return;
    set_.setFileName(id, document->fileName(), document->title());
    set_.setModified(id, document->isModified(), document->title());
    if (const int at = tabs_->indexOf(document); at >= 0)
        tabs_->setTabText(at, document->title());
}

void DocumentTabs::reloadActive() {
    EditorView* document = active();
    if (document == nullptr)
        return;
    // The log tab reloads through the installed callback, and does nothing when none is set.
    if (set_.active()->isLog) {
        if (logReloader_)
            logReloader_();
        return;
    }
    if (document->isNewFile()) {
        workbench_.prompts().error(QStringLiteral("Reload file"),
                                   QStringLiteral("The document has no file to reload"));
        return;
    }
    // An unmodified document is reloaded without a question.
    if (document->isModified() &&
        !askReload(document, QStringLiteral("Reload file"),
                   QFileInfo(document->fileName()).fileName() + QStringLiteral("\r\n")))
        return;
    if (const auto reloaded = reload(document); !reloaded)
        workbench_.prompts().error(QStringLiteral("Reload file"), reloaded.error());
}

bool DocumentTabs::askReload(const EditorView* document, const QString& title,
                             const QString& lead) {
    const bool modified = document->isModified();
    QString text = lead;
    if (modified)
        text += QStringLiteral("It has unsaved changes, which a reload replaces "
                               "(Undo brings them back)\r\n");
    text += QStringLiteral("Do you want to reload it?");
    // When there are unsaved changes, No is the default button, so pressing Enter keeps them.
    return workbench_.prompts().message(title, text, PromptIcon::Question, Yes | No,
                                        modified ? No : Yes) == Yes;
}

std::expected<void, QString> DocumentTabs::reload(EditorView* document) {
    auto reloaded = document->reloadFile();
    // Emitted whether or not the reload succeeded.
    Q_EMIT triggersBind(document);
    return reloaded;
}

void DocumentTabs::copyActivePath() {
    if (EditorView* document = active())
        workbench_.prompts().setClipboardText(document->fileName());
}

void DocumentTabs::showActiveInFolder() {
    if (EditorView* document = active(); document && !document->isNewFile())
        if (workbench_.prompts().showInFileManager(document->fileName()))
            Q_EMIT currentEditorLeft();
}

void DocumentTabs::sortByCaption() {
    set_.sortByCaption();
    syncTabsToSet();
}

// Reads the settings file on each call, so a changed setting applies at once.
bool DocumentTabs::showPathInCaption() const {
    return settings::IniFile::openOrDefaults(workbench_.settingsFilePath())
        .readBool(settings::Keys::ShowPath);
}

void DocumentTabs::addRecent(const QString& path) {
    recent_.add(path);
    Q_EMIT recentFilesChanged();
}

void DocumentTabs::openRecent(int number) {
    // `number` counts from 1: number 1 opens entries()[0].
    if (number < 1 || number > recent_.entries().size())
        return;
    const QString path = recent_.entries()[number - 1];
    if (QFileInfo::exists(path)) {
        openFile(path);
        return;
    }
    // A recent file that no longer exists is removed from the list and the user is told.
    recent_.remove(path);
    Q_EMIT recentFilesChanged();
    workbench_.prompts().error(QStringLiteral("Recent file not found"),
                               QStringLiteral("File not found at saved location\r\n"
                                              "File has been moved or deleted\r\n"
                                              "File removed from MRU files list"));
}

void DocumentTabs::applyTheme(bool dark) {
    // The lexer is chosen again from each file name with the new theme.
    for (int i = count() - 1; i >= 0; --i)
        if (EditorView* document = frame(i))
            document->setLexerKind(workspace::lexerForFile(document->fileName(), false), dark);
}

void DocumentTabs::applyZoom(int percent) {
    // Goes over the frame map, so every registered frame is covered regardless of tab order.
    for (EditorView* document : std::as_const(frames_))
        document->setZoomPercent(percent);
}

void DocumentTabs::applyWrap(bool wrap, bool atWindowEdge) {
    for (EditorView* document : std::as_const(frames_))
        document->setWrap(wrap, atWindowEdge);
}

void DocumentTabs::applyEditorSettings(const settings::EditorSettings& settings) {
    for (EditorView* document : std::as_const(frames_)) {
        document->configure(settings, workbench_.readOnlyRun());
        // Zoom is set again after configure, so the settings keep the zoom in use.
        document->setZoomPercent(workbench_.zoomPercent());
    }
}

} // namespace mw::gui
