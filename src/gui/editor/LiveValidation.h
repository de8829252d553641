#pragma once

#include "core/analysis/LiveLint.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <memory>

class QLabel;

namespace mw::gui {

class DocumentTabs;
class EditorView;
class ProblemMarkers;
class Workbench;

// Checks YAML documents while the user types: a pause in typing starts a parse and the lint of
// a snapshot of the text on a worker thread (a newer text cancels an older check); the
// findings come back as marks in the editor, the active document's first problem in the
// status bar, and the findingsChanged signal for the Problems panel. The snapshot is the only
// copy of the text and lives as long as its check.
class LiveValidation : public QObject {
    Q_OBJECT
public:
    // How long typing must pause before a check starts.
    static constexpr int kPauseMs = 300;

    LiveValidation(Workbench& workbench, DocumentTabs& documents, QLabel* statusLabel,
                   QObject* parent = nullptr);
    ~LiveValidation() override;

    // The findings of the document's last finished check.
    std::vector<analysis::LintFinding> findingsOf(const EditorView* document) const;
    ProblemMarkers* markersOf(const EditorView* document) const;
    // The global variables the last check saw for the document (its own and its set's).
    QStringList globalVariablesOf(const EditorView* document) const;
    // Starts a check of the document at once (after a save, a reload, a folder change).
    void checkNow(EditorView* document);

Q_SIGNALS:
    void findingsChanged(mw::gui::EditorView* document);

private:
    friend class DocumentCheck;
    void attach(EditorView* document);
    void showStatus(EditorView* document);

    Workbench& workbench_;
    DocumentTabs& documents_;
    QPointer<QLabel> statusLabel_;
    QThreadPool pool_;
    std::shared_ptr<analysis::LintSetCache> cache_;
};

} // namespace mw::gui
