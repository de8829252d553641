/*
 * Lints YAML documents in the background while they are edited. LiveValidation gives each document
 * a DocumentCheck child the first time it becomes active, and checkOf finds that child again by
 * its object name. The check restarts a single-shot timer on each edit. When the timer fires, the
 * check copies the text, marks the previous run as cancelled and runs lintLive on a one-thread
 * pool. When a run ends, its result is kept only if not cancelled; the check then updates the
 * markers and emits findingsChanged, which refreshes the status label for the active document.
 */
#include "gui/editor/LiveValidation.h"

#include "core/platform/FreedMemory.h"

#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/editor/ProblemMarkers.h"
#include "gui/shell/Workbench.h"

#include <QFutureWatcher>
#include <QLabel>
#include <QTimer>
#include <Qsci/qsciscintilla.h>
#include <QtConcurrent/QtConcurrentRun>

namespace mw::gui {

// The check of one document, a child of its view so that it ends with it.
class DocumentCheck : public QObject {
public:
    // The view is the Qt parent, so the check is destroyed together with its document.
    DocumentCheck(EditorView* document, LiveValidation& owner)
        : QObject(document), document_(document), owner_(owner),
          markers_(new ProblemMarkers(document->editor())) {
        // checkOf looks the check up by this name, so the two strings must match.
        setObjectName(QStringLiteral("LiveValidation"));
        timer_.setSingleShot(true);
        timer_.setInterval(LiveValidation::kPauseMs);
        connect(&timer_, &QTimer::timeout, this, &DocumentCheck::start);
        // Each edit restarts the timer, so a check starts only after kPauseMs without edits. For
        // example, with a key every 100 ms, the check starts 300 ms after the last key.
        connect(document->editor(), &QsciScintilla::textChanged, this, [this] { timer_.start(); });
        connect(&watcher_, &QFutureWatcher<analysis::LiveLintResult>::finished, this,
                &DocumentCheck::finished);
    }
    // Raises the cancel flag of a running task; the task keeps its own copies of what it reads.
    ~DocumentCheck() override { cancel(); }

    void schedule() { timer_.start(); }

    void start() {
        // Stopping the timer keeps a pending timeout from starting a second run right after
        // checkNow.
        timer_.stop();
        cancel();
        // Other kinds of document and reports are not linted. Old findings are cleared only when
        // there are some, so findingsChanged is not emitted again and again.
        if (document_->lexerKind() != workspace::LexerKind::Yaml || document_->isReport()) {
            if (!findings_.empty()) {
                findings_.clear();
                markers_->clear();
                Q_EMIT owner_.findingsChanged(document_);
            }
            return;
        }
        QsciScintilla* editor = document_->editor();
        const auto length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        // Scintilla's character pointer is valid only until the next edit, so the bytes are copied
        // at once on the GUI thread.
        const auto* bytes = reinterpret_cast<const char*>(
            editor->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        analysis::LiveLintRequest request;
        request.text = QByteArray(bytes, static_cast<qsizetype>(length));
        request.input.file = document_->fileName();
        // An untitled text has no place on disk that paths in it could be resolved from.
        request.input.checkFiles = !document_->fileName().isEmpty();
        if (request.input.checkFiles)
            request.input.configFolder = analysis::espansoConfigFolderOf(document_->fileName());
        request.activeFolder = owner_.workbench_.activeFolder();
        // Each run gets its own flag. The previous flag stays raised, and the previous task still
        // holds it through its capture.
        cancel_ = std::make_shared<std::atomic<bool>>(false);
        request.input.cancel = cancel_.get();
        // The task owns the snapshot, the cancel flag and the cache it reads through.
        watcher_.setFuture(
            QtConcurrent::run(&owner_.pool_, [request = std::move(request), cancel = cancel_,
                                              cache = owner_.cache_]() mutable {
                analysis::LiveLintResult result = analysis::lintLive(std::move(request), *cache);
                platform::releaseFreedMemory();
                return result;
            }));
    }

    const std::vector<analysis::LintFinding>& findings() const { return findings_; }
    const QStringList& globals() const { return globals_; }
    ProblemMarkers* markers() const { return markers_; }

private:
    void cancel() {
        if (cancel_)
            cancel_->store(true);
    }

    void finished() {
        const QFuture<analysis::LiveLintResult> future = watcher_.future();
        // Without a result, for instance for a cancelled future, nothing changes.
        if (!future.isResultReadyAt(0))
            return;
        analysis::LiveLintResult result = future.result();
        // A result is dropped when the task saw the cancellation or the current flag has been
        // raised since. The newer run then delivers its own result.
        if (result.cancelled || (cancel_ && cancel_->load()))
            return; // a newer text is on its way
        findings_ = std::move(result.findings);
        globals_ = std::move(result.globalVariables);
        markers_->show(findings_);
        Q_EMIT owner_.findingsChanged(document_);
    }

    EditorView* document_;
    LiveValidation& owner_;
    ProblemMarkers* markers_;
    QTimer timer_;
    QFutureWatcher<analysis::LiveLintResult> watcher_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::vector<analysis::LintFinding> findings_;
    QStringList globals_;
};

namespace {
// The width in pixels that the status text is elided to.
constexpr int kStatusWidth = 380;

// Only direct children are searched, so a check is found only on the view it belongs to.
DocumentCheck* checkOf(const EditorView* document) {
    return document ? document->findChild<DocumentCheck*>(QStringLiteral("LiveValidation"),
                                                          Qt::FindDirectChildrenOnly)
                    : nullptr;
}
} // namespace

LiveValidation::LiveValidation(Workbench& workbench, DocumentTabs& documents, QLabel* statusLabel,
                               QObject* parent)
    : QObject(parent), workbench_(workbench), documents_(documents), statusLabel_(statusLabel),
      cache_(std::make_shared<analysis::LintSetCache>()) {
    // One check at a time: a newer one cancels the older anyway, and the other core stays
    // with the user.
    pool_.setMaxThreadCount(1);
    connect(&documents_, &DocumentTabs::activeChanged, this, [this](EditorView* document) {
        // Checks are attached on first activation, so a document that is never activated is linted
        // only through checkNow.
        if (document != nullptr && checkOf(document) == nullptr)
            attach(document);
        showStatus(document);
    });
    connect(&documents_, &DocumentTabs::saved, this, [this](const QString&) {
        // Another file's save can change what this one's set-wide rules see.
        if (EditorView* active = documents_.active(); active && checkOf(active))
            checkOf(active)->schedule();
    });
    connect(this, &LiveValidation::findingsChanged, this, [this](EditorView* document) {
        if (document == documents_.active())
            showStatus(document);
    });
    if (statusLabel_) {
        statusLabel_->setObjectName(QStringLiteral("StatusProblem"));
        statusLabel_->setAccessibleName(QStringLiteral("Problem"));
        statusLabel_->hide();
    }
}

LiveValidation::~LiveValidation() {
    // clear drops queued tasks, and waitForDone blocks until the running task ends, so no task
    // runs on the pool after it is destroyed.
    pool_.clear();
    pool_.waitForDone();
}

void LiveValidation::attach(EditorView* document) {
    auto* check = new DocumentCheck(document, *this);
    // The first check waits for the pause like any edit.
    check->schedule();
}

void LiveValidation::checkNow(EditorView* document) {
    if (document == nullptr)
        return;
    if (checkOf(document) == nullptr)
        attach(document);
    checkOf(document)->start();
}

std::vector<analysis::LintFinding> LiveValidation::findingsOf(const EditorView* document) const {
    const DocumentCheck* check = checkOf(document);
    return check ? check->findings() : std::vector<analysis::LintFinding>{};
}

QStringList LiveValidation::globalVariablesOf(const EditorView* document) const {
    const DocumentCheck* check = checkOf(document);
    return check ? check->globals() : QStringList{};
}

ProblemMarkers* LiveValidation::markersOf(const EditorView* document) const {
    const DocumentCheck* check = checkOf(document);
    return check ? check->markers() : nullptr;
}

void LiveValidation::showStatus(EditorView* document) {
    if (!statusLabel_)
        return;
    const std::vector<analysis::LintFinding> findings = findingsOf(document);
    int errors = 0;
    int warnings = 0;
    const analysis::LintFinding* first = nullptr;
    // The first error in list order is kept; warnings never become first.
    for (const analysis::LintFinding& finding : findings) {
        if (finding.severity == analysis::Severity::Error && !first)
            first = &finding;
        errors += finding.severity == analysis::Severity::Error;
        warnings += finding.severity == analysis::Severity::Warning;
    }
    // With no errors and no warnings the label is hidden.
    if (errors + warnings == 0) {
        statusLabel_->clear();
        statusLabel_->hide();
        return;
    }
    QString text;
    // A syntax error shows its position and message. Otherwise only the counts are shown; for
    // example, 2 errors and 1 warning read "Espanso lint: 2 error(s), 1 warning(s)".
    if (first && first->rule == QStringLiteral("yaml-syntax"))
        text = QStringLiteral("Line %1, column %2: %3")
                   .arg(first->line)
                   .arg(first->column)
                   .arg(first->message);
    else
        text = QStringLiteral("Espanso lint: %1 error(s), %2 warning(s)").arg(errors).arg(warnings);
    // The field takes what the three panels leave; the whole text is its tooltip.
    statusLabel_->setText(
        statusLabel_->fontMetrics().elidedText(text, Qt::ElideRight, kStatusWidth));
    statusLabel_->setToolTip(text);
    // One colour is used when there are errors, another when there are only warnings.
    statusLabel_->setStyleSheet(errors > 0 ? QStringLiteral("color: #E51400;")
                                           : QStringLiteral("color: #B36B00;"));
    statusLabel_->show();
}

} // namespace mw::gui
