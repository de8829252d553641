/*
 * Keeps a swap copy on disk of each tracked editor document that has unsaved changes. Each tracked
 * document gets a number and two single-shot timers. An edit restarts the pause timer and, if it
 * is idle, starts the deadline timer; whichever fires first calls takeCopy, which snapshots the
 * text and metadata and hands them to the background writer under the session path for that
 * number. dropCopy stops the timers and asks the writer to remove the file whenever the document
 * returns to its disk state, is synced, is forgotten or copies are disabled. The session folder is
 * created lazily on the first copy or adoption, and endSession removes every copy and makes later
 * edits, copies and failure reports do nothing.
 */
#include "gui/recovery/SwapKeeper.h"

#include "core/settings/IniFile.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QDateTime>
#include <QDir>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

namespace {

// The settings file is read again at most this often while typing goes on.
constexpr qint64 kSettingsRereadMs = 2000;

// The editor's text as UTF-8, copied out in one piece (no decoding on this thread).
QByteArray utf8Snapshot(const QsciScintilla* editor) {
    // SCI_GETLENGTH gives the length in bytes, not characters.
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // One byte more than the text, because SCI_GETTEXT fills the given size including a
    // terminating NUL; a 10-byte text needs 11.
    QByteArray bytes(length + 1, Qt::Uninitialized);
    editor->SendScintilla(QsciScintillaBase::SCI_GETTEXT, static_cast<unsigned long>(length + 1),
                          static_cast<void*>(bytes.data()));
    // Drops the NUL again so the array holds exactly the text's bytes.
    bytes.resize(length);
    return bytes;
}

} // namespace

SwapKeeper::SwapKeeper(Workbench& workbench, QString folder, QObject* parent)
    : QObject(parent), workbench_(workbench), folder_(std::move(folder)) {
    // The failure callback may run on the writer's thread, so the message is queued to this
    // object's thread and reportFailure, which shows a prompt, always runs there.
    writer_ =
        std::make_unique<recovery::SwapWriter>([this](const QString& path, const QString& message) {
            const QString text = QDir::toNativeSeparators(path) + QStringLiteral(": ") + message;
            QMetaObject::invokeMethod(
                this, [this, text] { reportFailure(text); }, Qt::QueuedConnection);
        });
}

SwapKeeper::~SwapKeeper() {
    // Resetting in the body finishes the writer's pending jobs while every other member still
    // exists.
    writer_.reset();
}

// A set override always wins. Otherwise the cached timing is reread only when it is at least 2000
// ms old or was never read: calls at 0 and 1500 ms share one read, a call at 2500 ms reads the
// file again.
recovery::SwapTiming SwapKeeper::timing() {
    if (timingOverride_)
        return *timingOverride_;
    if (!timingRead_.isValid() || timingRead_.elapsed() > kSettingsRereadMs) {
        timing_ = recovery::readSwapTiming(
            settings::IniFile::openOrDefaults(workbench_.settingsFilePath()));
        timingRead_.start();
    }
    return timing_;
}

void SwapKeeper::track(EditorView* document) {
    // Numbers start at 1 and only grow, so each tracked document has its own swap file path within
    // the session.
    Tracked& state = tracked_[document];
    state.number = nextNumber_++;
    // Both timers are children of this object; the destroyed handler deletes them early together
    // with the entry.
    state.pause = new QTimer(this);
    state.deadline = new QTimer(this);
    for (QTimer* timer : {state.pause, state.deadline}) {
        timer->setSingleShot(true);
        // Both timers lead to takeCopy, which stops the other one, so whichever fires first takes
        // the copy.
        connect(timer, &QTimer::timeout, this, [this, document] { takeCopy(document); });
    }
    connect(document->editor(), &QsciScintilla::textChanged, this,
            [this, document] { edited(document); });
    // Back at the state of the file (saved, loaded, reloaded, undone to it): no copy needed.
    connect(document->editor(), &QsciScintilla::modificationChanged, this,
            [this, document](bool modified) {
                if (!modified)
                    dropCopy(document);
            });
    connect(document, &EditorView::diskSynced, this, &SwapKeeper::dropCopy);
    // Erasing the entry makes every later lookup for this pointer fail. The swap file is not
    // removed here; only dropCopy, through forget or the other signals, removes it.
    connect(document, &QObject::destroyed, this, [this, document] {
        if (auto it = tracked_.find(document); it != tracked_.end()) {
            delete it->second.pause;
            delete it->second.deadline;
            tracked_.erase(it);
        }
    });
}

void SwapKeeper::edited(EditorView* document) {
    auto it = tracked_.find(document);
    // textChanged also fires for edits that bring the document back to its disk state; those take
    // no copy, and the modificationChanged handler drops the existing one.
    if (it == tracked_.end() || ended_ || !document->isModified())
        return;
    const recovery::SwapTiming now = timing();
    if (!now.enabled) {
        dropCopy(document);
        return;
    }
    // Every edit pushes the pause back, but the deadline keeps running, so steady typing still
    // gets a copy. With pauseMs 1000 and longestMs 30000, keys every 500 ms never let the pause
    // fire, and the deadline copies after 30 s.
    it->second.pause->start(now.pauseMs);
    if (!it->second.deadline->isActive())
        it->second.deadline->start(now.longestMs);
}

void SwapKeeper::takeCopy(EditorView* document) {
    auto it = tracked_.find(document);
    if (it == tracked_.end() || ended_)
        return;
    Tracked& state = it->second;
    // Stopping both timers means the next edit starts a fresh deadline.
    state.pause->stop();
    state.deadline->stop();
    if (!document->isModified())
        return;
    if (!timing().enabled) {
        dropCopy(document);
        return;
    }
    // When the session cannot be started, the failure is reported and the document keeps no copy;
    // the next copy tries again.
    if (!ensureSession())
        return;
    recovery::SwapRecord record;
    if (document->isNewFile())
        record.untitledName = document->untitledName();
    else
        record.fileName = document->fileName();
    record.base = document->diskStamp();
    record.lineBreak = document->lineBreak();
    record.encoding = document->encoding();
    record.swappedAt = QDateTime::currentDateTime();
    // The text is copied on this thread; the writer gets the record by move and only does the disk
    // work.
    record.text = utf8Snapshot(document->editor());
    writer_->write(session_->pathFor(state.number), std::move(record));
    // Set when the write is queued, not when it lands, so a later dropCopy also removes a copy
    // still in flight.
    state.hasCopy = true;
}

void SwapKeeper::dropCopy(EditorView* document) {
    auto it = tracked_.find(document);
    if (it == tracked_.end())
        return;
    Tracked& state = it->second;
    state.pause->stop();
    state.deadline->stop();
    // Nothing is removed when no copy was asked for or no session was ever started.
    if (state.hasCopy && session_)
        writer_->remove(session_->pathFor(state.number));
    state.hasCopy = false;
}

void SwapKeeper::forget(EditorView* document) {
    dropCopy(document);
}

bool SwapKeeper::adopt(EditorView* document, const QString& swapPath) {
    auto it = tracked_.find(document);
    // An untracked document, or a session that cannot be started, gives false without touching
    // swapPath.
    if (it == tracked_.end() || !ensureSession())
        return false;
    // A copy of this document still on its way to the disk must not land on the adopted one.
    writer_->flush();
    // The session moves swapPath onto this document's numbered path; on failure the file stays put
    // and the reason is reported.
    if (const auto moved = session_->adopt(swapPath, it->second.number); !moved) {
        reportFailure(moved.error());
        return false;
    }
    // The adopted file now counts as this document's copy, so dropCopy and endSession remove it.
    it->second.hasCopy = true;
    return true;
}

void SwapKeeper::endSession() {
    // Removals are queued first, the flush then waits for them and for any write still pending,
    // and only after that is the session itself ended.
    for (auto& [document, state] : tracked_) {
        state.pause->stop();
        state.deadline->stop();
        if (state.hasCopy && session_)
            writer_->remove(session_->pathFor(state.number));
        state.hasCopy = false;
    }
    // From here on, edited, takeCopy and reportFailure all return at once.
    ended_ = true;
    writer_->flush();
    if (session_)
        session_->end();
}

void SwapKeeper::flush() {
    // Only a document with a running timer has edits not yet copied, so only those are copied now.
    for (auto& [document, state] : tracked_)
        if (state.pause->isActive() || state.deadline->isActive())
            takeCopy(const_cast<EditorView*>(document));
    // Waits for those writes and anything queued earlier.
    writer_->flush();
}

QString SwapKeeper::swapPathOf(const EditorView* document) const {
    const auto it = tracked_.find(document);
    // Empty when the document is untracked, has no copy or no session exists.
    if (it == tracked_.end() || !it->second.hasCopy || !session_)
        return QString();
    return session_->pathFor(it->second.number);
}

bool SwapKeeper::ensureSession() {
    // The session is started once; a failed start leaves session_ empty, so the next call tries
    // again.
    if (session_)
        return true;
    auto started = recovery::SwapSession::start(folder_);
    if (!started) {
        reportFailure(started.error());
        return false;
    }
    session_ = std::move(*started);
    return true;
}

void SwapKeeper::reportFailure(const QString& message) {
    // Only the first failure is shown for the keeper's lifetime, and none after endSession.
    if (failureShown_ || ended_)
        return;
    failureShown_ = true;
    workbench_.prompts().message(
        QStringLiteral("Swap copies"),
        QStringLiteral("Unsaved changes cannot be kept in swap copies:\r\n") + message +
            QStringLiteral("\r\nUntil this is mended, unsaved changes are lost if Matchwright "
                           "crashes or is killed."),
        PromptIcon::Warning, Ok);
}

} // namespace mw::gui
