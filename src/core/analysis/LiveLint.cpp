/*
 * Lints the text being edited together with the other files Espanso loads from the same active
 * folder, then merges both sets of findings in order. The other files' facts come from a cache
 * keyed by path, which reuses an entry while the file's size and modification time are unchanged.
 * lintLive checks `cancel` after each costly step and returns an empty, cancelled result when it
 * is set.
 */
#include "core/analysis/LiveLint.h"

#include "core/analysis/LintFileSet.h"
#include "core/analysis/LintRun.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace mw::analysis {

namespace {

bool cancelled(const std::atomic<bool>* cancel) {
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// True when `path` lies inside `folder` (or below it).
bool isInside(const QString& path, const QString& folder) {
    if (path.isEmpty() || folder.isEmpty())
        return false;
    // The trailing slash stops a folder "/a/b" from matching a sibling path such as "/a/bc/x.yml".
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + u'/';
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(base);
}

} // namespace

std::vector<std::shared_ptr<const DocumentLint>>
LintSetCache::facts(const QStringList& files, const std::atomic<bool>* cancel) {
    std::vector<std::shared_ptr<const DocumentLint>> out;
    out.reserve(static_cast<std::size_t>(files.size()));
    for (const QString& file : files) {
        if (cancelled(cancel))
            break;
        const QFileInfo info(file);
        const QDateTime modified = info.lastModified();
        const qint64 size = info.size();
        {
            // The lock covers only the lookup and the insert, so lintFile runs unlocked and two
            // threads may read the same file, the later insert replacing the earlier.
            std::scoped_lock lock(mutex_);
            const auto found = entries_.constFind(file);
            if (found != entries_.constEnd() && found->size == size &&
                found->modified == modified) {
                out.push_back(found->facts);
                continue;
            }
        }
        DocumentLint read = lintFile(file);
        // Set-wide rules only use the facts, so dropping findings keeps cached entries small.
        read.findings.clear(); // only the facts are needed
        read.findings.shrink_to_fit();
        auto shared = std::make_shared<const DocumentLint>(std::move(read));
        {
            std::scoped_lock lock(mutex_);
            entries_.insert(file, {modified, size, shared});
        }
        out.push_back(std::move(shared));
    }
    return out;
}

LiveLintResult lintLive(LiveLintRequest request, LintSetCache& cache) {
    LiveLintResult result;
    const std::atomic<bool>* cancel = request.input.cancel;
    DocumentLint document = lintDocument(request.text, request.input);
    // The text is not needed any longer: give its memory back before the set is read.
    request.text = QByteArray();
    if (cancelled(cancel)) {
        result.cancelled = true;
        return result;
    }

    std::vector<std::shared_ptr<const DocumentLint>> others;
    if (isInside(request.input.file, request.activeFolder)) {
        QStringList files = espansoFileSet({request.activeFolder});
        const QString self = QDir::cleanPath(QFileInfo(request.input.file).absoluteFilePath());
        // The edited file's copy on disk is left out, since the editor text stands for it as
        // `document`.
        files.removeIf([&self](const QString& file) {
            return QDir::cleanPath(QFileInfo(file).absoluteFilePath()) == self;
        });
        others = cache.facts(files, cancel);
    }
    if (cancelled(cancel)) {
        result.cancelled = true;
        return result;
    }
    // The edited document sits at index 0, and that index is passed to lintFileSet as the only
    // target.
    std::vector<const DocumentLint*> set{&document};
    result.globalVariables = document.globalVars;
    for (const auto& other : others) {
        set.push_back(other.get());
        result.globalVariables += other->globalVars;
    }
    result.globalVariables.removeDuplicates();
    const std::size_t target = 0;
    result.findings = std::move(document.findings);
    std::ranges::move(lintFileSet(set, std::span(&target, 1)), std::back_inserter(result.findings));
    // A stable sort keeps the document's own findings ahead of set-wide ones at the same position.
    std::ranges::stable_sort(result.findings, findingBefore);
    return result;
}

} // namespace mw::analysis
