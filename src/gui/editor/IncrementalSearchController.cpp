/*
 * Runs an incremental search in one editor by filtering that editor's key, mouse and focus events.
 * start records the caret as the origin, creates the IncrementalSearch state and installs this
 * object as a filter on the editor and its viewport. eventFilter feeds printable keys and
 * Backspace into the search and calls changed. changed publishes the text to the find options and
 * the status bar, then selects the match or puts the caret back at the origin. stop removes the
 * filters and clears the status text; running() reports whether search_ holds a state.
 */
#include "gui/editor/IncrementalSearchController.h"

#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorSearch.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Workbench.h"

#include <QKeyEvent>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

IncrementalSearchController::IncrementalSearchController(Workbench& workbench, QObject* parent)
    : QObject(parent), workbench_(workbench) {}

void IncrementalSearchController::registerCommands() {
    workbench_.commands().add({QStringLiteral("ecIncSearch"), QStringLiteral("&Incremental search"),
                               [this] {
                                   // Without an active document the command does nothing.
                                   if (EditorView* active = workbench_.documents().active())
                                       start(active->editor());
                               },
                               QKeySequence(QStringLiteral("Ctrl+E"))});
}

void IncrementalSearchController::start(QsciScintilla* editor) {
    // A search already running, possibly in another editor, loses its filters before editor_ is
    // replaced.
    stop();
    editor_ = editor;
    const workspace::FindOptions& options = workbench_.findOptions();
    // The caret returns to this position whenever the current text has no match.
    origin_ = editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // The direction is read once, at start; changing the backward option later does not affect
    // this search.
    search_.emplace(origin_, options.backward);
    editor->installEventFilter(this);
    // Mouse clicks arrive at the viewport, not the editor, so the viewport needs the filter too.
    editor->viewport()->installEventFilter(this);
    editor->setFocus();
    // An empty string, unlike the nullopt that stop passes, tells the workbench that a search runs
    // with no text yet.
    workbench_.setIncrementalSearchText(QString());
}

void IncrementalSearchController::stop() {
    // Without a running search stop does nothing, so start can call it unconditionally.
    if (!search_)
        return;
    search_.reset();
    // editor_ is a QPointer and reads null once the editor is destroyed, in which case its filters
    // went with it.
    if (editor_) {
        editor_->removeEventFilter(this);
        editor_->viewport()->removeEventFilter(this);
    }
    editor_ = nullptr;
    workbench_.setIncrementalSearchText(std::nullopt);
}

void IncrementalSearchController::changed() {
    const QString text = search_->text();
    // The find text is overwritten on every change, so a later Search next continues with the
    // incremental text.
    workbench_.findOptions().text = text;
    workbench_.setIncrementalSearchText(text);
    if (const auto match = search_->match())
        selectSpan(editor_, *match);
    else
        editor_->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(origin_));
}

bool IncrementalSearchController::eventFilter(QObject* watched, QEvent* event) {
    // Lets events pass untouched when no search is active.
    if (!search_ || !editor_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    // ShortcutOverride is accepted for the keys the search uses, so application shortcuts cannot
    // take them. Only KeyPress acts, so each key is handled once.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        // Shift is not a command key, so capitals and shifted symbols go into the search text.
        const Qt::KeyboardModifiers commandKeys =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter) {
            event->accept();
            if (press)
                stop();
            return true;
        }
        if (key->key() == Qt::Key_Backspace && commandKeys == 0) {
            event->accept();
            // backspace reports whether the text changed; on empty text it changes nothing, so
            // changed is not called.
            if (press && search_->backspace())
                changed();
            return true;
        }
        const QString typed = key->text();
        // Only a text that starts with a printable character extends the search. Tab and other
        // control characters fall through and end the search.
        if (commandKeys == 0 && !typed.isEmpty() && typed.at(0).isPrint()) {
            event->accept();
            if (press) {
                const bool caseSensitive = workbench_.findOptions().caseSensitive;
                QsciScintilla* editor = editor_;
                // The lambda copies the editor pointer and the case flag, so it does not depend on
                // this object's fields.
                search_->type(typed, [editor, caseSensitive](const QString& text, qsizetype from,
                                                             bool backward) {
                    return findInEditor(editor, text, from, backward, {caseSensitive, false});
                });
                changed();
            }
            return true;
        }
        // Any other key ends the search and then does its own work.
        if (press)
            stop();
        return false;
    }
    // The search ends, and the click or focus change still takes effect because the event is not
    // consumed.
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut:
        stop();
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace mw::gui
