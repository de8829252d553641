#pragma once

#include "core/recovery/SwapFolder.h"
#include "core/recovery/SwapSettings.h"
#include "core/recovery/SwapWriter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <unordered_map>

class QTimer;

namespace mw::gui {

class EditorView;
class Workbench;

// Keeps a swap copy of every document with unsaved changes, so a crash, a kill or a power cut
// loses at most the last seconds of typing. A copy is taken a moment after typing pauses, and
// at least every half minute while it goes on: the text is copied out of the editor here, and
// written by a background thread, so typing never waits for the disk. Loading, saving or
// reloading the document, closing its tab and a clean exit remove its copy.
class SwapKeeper : public QObject {
    Q_OBJECT
public:
    SwapKeeper(Workbench& workbench, QString folder, QObject* parent = nullptr);
    // Copies already taken are written; the files stay, as after a crash.
    ~SwapKeeper() override;

    const QString& folder() const { return folder_; }
    // Follows a new document.
    void track(EditorView* document);
    // The document's tab is closing: its copy goes.
    void forget(EditorView* document);
    // Takes over another session's copy for a recovered document. False when it could not be
    // moved (it stays where it is).
    bool adopt(EditorView* document, const QString& swapPath);
    // A clean exit: every copy of this session goes, then the session itself.
    void endSession();
    // Takes the copies that are due now and waits until they are on disk.
    void flush();
    // Takes the document's copy now; it is written in the background.
    void takeCopy(EditorView* document);
    // True while a copy is being written.
    bool writing() const { return writer_->busy(); }
    // The document's swap file; empty while it has none.
    QString swapPathOf(const EditorView* document) const;
    // Replaces the timing of the settings file (tests and benchmarks).
    void setTiming(std::optional<recovery::SwapTiming> timing) { timingOverride_ = timing; }

private:
    struct Tracked {
        quint64 number = 0;
        QTimer* pause = nullptr;    // restarted by every edit
        QTimer* deadline = nullptr; // started by the first edit after a copy
        bool hasCopy = false;       // a copy was written or asked for
    };

    recovery::SwapTiming timing();
    void edited(EditorView* document);
    void dropCopy(EditorView* document);
    bool ensureSession();
    void reportFailure(const QString& message);

    Workbench& workbench_;
    QString folder_;
    std::unique_ptr<recovery::SwapSession> session_;
    std::unordered_map<const EditorView*, Tracked> tracked_;
    quint64 nextNumber_ = 1;
    std::optional<recovery::SwapTiming> timingOverride_;
    recovery::SwapTiming timing_;
    QElapsedTimer timingRead_;
    bool failureShown_ = false;
    bool ended_ = false;
    // Last: it finishes its jobs before the rest goes.
    std::unique_ptr<recovery::SwapWriter> writer_;
};

} // namespace mw::gui
