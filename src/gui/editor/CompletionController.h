#pragma once

#include "core/authoring/EspansoCompletion.h"

#include <QObject>

class QsciScintilla;

namespace mw::gui {

class EditorView;
class LiveValidation;
class Workbench;

// Completion in YAML documents: typing a key's first letters, "- ", "type: " or "{{" offers
// what may go there (match keys, variable types, params, variables in scope), each with its
// hint beside it in the list; Ctrl+Space ("ecComplete") asks at any position.
class CompletionController : public QObject {
    Q_OBJECT
public:
    CompletionController(Workbench& workbench, LiveValidation& live, QObject* parent = nullptr);

    void registerCommands();
    // Offers completion at the caret of the active document; false when nothing fits there.
    bool complete(bool requested);
    // What is offered now in the active document's list (empty when none is shown).
    const std::vector<authoring::CompletionItem>& offered() const { return offered_; }

private:
    void attach(EditorView* document);

    Workbench& workbench_;
    LiveValidation& live_;
    std::vector<authoring::CompletionItem> offered_;
};

} // namespace mw::gui
