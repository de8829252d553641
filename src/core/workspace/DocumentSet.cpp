/*
 * Keeps the tabs as a vector of entries with an active index, an untitled counter and a naturally
 * sorted list of freed untitled numbers, and runs the close commands against a DocumentHost that
 * asks, saves and destroys. A single close goes through askBeforeClosing and then remove. Closing
 * several tabs builds WalkSteps for closeWalk, which shares one SaveRound so that All skips the
 * later questions. Each close then sets active_ and counter_ again, and the caption helpers read
 * that counter.
 */
#include "core/workspace/DocumentSet.h"

#include <algorithm>

namespace mw::workspace {

namespace {
const QString kProduct = QStringLiteral("Matchwright");
const QString kLogCaption = QStringLiteral("Espanso log (read-only)");

// Pads to two digits: 3 gives "03", 12 stays "12", and 100 keeps its three digits.
QString twoDigits(int number) {
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}
} // namespace

QString logTabCaption() {
    return kLogCaption;
}

QString DocumentSet::untitledNumber(const QString& caption) {
    // Takes the two characters after the eight letters of "Untitled", so "Untitled07*" gives "07"
    // and the modified marker is left out.
    return caption.mid(8, 2);
}

QString DocumentSet::nextUntitledName() const {
    // A freed number comes before the counter: with "03" free and the counter at 5, the name is
    // Untitled03.
    if (const auto first = free_.first())
        return QStringLiteral("Untitled") + *first;
    return QStringLiteral("Untitled") + twoDigits(counter_);
}

std::optional<DocumentId> DocumentSet::addUntitled() {
    // count() includes file and log tabs, so the limit of 99 counts every open tab.
    if (count() >= kMaxNewTabs)
        return std::nullopt;
    const QString caption = nextUntitledName();
    const DocumentId id = addDocument(QString(), caption);
    // The reused number leaves the free list, and the counter still moves on.
    if (const auto first = free_.first())
        free_.remove(*first);
    ++counter_;
    return id;
}

DocumentId DocumentSet::addDocument(const QString& fileName, const QString& caption, bool isLog) {
    entries_.push_back({nextId_, fileName, caption, false, isLog});
    active_ = count() - 1;
    // Ids only grow and are never reused, so a stale id finds nothing.
    return nextId_++;
}

const DocumentEntry* DocumentSet::find(DocumentId id) const {
    const int index = indexOf(id);
    // The pointer addresses the vector's storage; any add, erase or move can invalidate it.
    return index < 0 ? nullptr : &entries_[static_cast<std::size_t>(index)];
}

DocumentEntry* DocumentSet::find(DocumentId id) {
    const int index = indexOf(id);
    return index < 0 ? nullptr : &entries_[static_cast<std::size_t>(index)];
}

int DocumentSet::indexOf(DocumentId id) const {
    for (int i = 0; i < count(); ++i)
        if (entries_[static_cast<std::size_t>(i)].id == id)
            return i;
    return -1;
}

const DocumentEntry* DocumentSet::active() const {
    return active_ >= 0 && active_ < count() ? &entries_[static_cast<std::size_t>(active_)]
                                             : nullptr;
}

void DocumentSet::setActiveIndex(int index) {
    // With 3 tabs, 7 becomes 2 and -1 becomes 0; an empty set gives -1.
    active_ = count() == 0 ? -1 : std::clamp(index, 0, count() - 1);
}

int DocumentSet::indexOfFile(const QString& path) const {
    for (int i = 0; i < count(); ++i) {
        const QString& name = entries_[static_cast<std::size_t>(i)].fileName;
        // Untitled and log entries have empty names and are skipped.
        if (!name.isEmpty() && name.compare(path, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int DocumentSet::indexOfLog() const {
    for (int i = 0; i < count(); ++i)
        if (entries_[static_cast<std::size_t>(i)].isLog)
            return i;
    return -1;
}

void DocumentSet::setFileName(DocumentId id, const QString& fileName, const QString& caption) {
    if (DocumentEntry* entry = find(id)) {
        entry->fileName = fileName;
        entry->caption = caption;
    }
}

void DocumentSet::setModified(DocumentId id, bool modified, const QString& caption) {
    if (DocumentEntry* entry = find(id)) {
        entry->modified = modified;
        entry->caption = caption;
    }
}

int DocumentSet::modifiedCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.modified; }));
}

void DocumentSet::giveBackNumber(const DocumentEntry& entry) {
    if (entry.isUntitled())
        free_.add(untitledNumber(entry.caption));
}

void DocumentSet::remove(int index, DocumentHost& host) {
    const DocumentId id = entries_[static_cast<std::size_t>(index)].id;
    // The entry is erased before destroyDocument, so the host finds it already gone from the set.
    entries_.erase(entries_.begin() + index);
    // Only pulls an out-of-range index back; each caller sets the final active tab itself.
    if (active_ >= count())
        active_ = count() - 1;
    host.destroyDocument(id);
}

bool DocumentSet::askBeforeClosing(const DocumentEntry& closing, DocumentHost& host) {
    // The number is freed before the question and taken back on Cancel, leaving the set unchanged.
    giveBackNumber(closing);
    if (closing.modified) {
        const SaveAnswer answer = host.askSaveChanges(closing.id, false);
        if (answer == SaveAnswer::Cancel) {
            if (closing.isUntitled())
                free_.remove(untitledNumber(closing.caption));
            return false;
        }
        if (answer == SaveAnswer::Yes)
            host.saveDocument(closing.id);
    }
    if (closing.isUntitled())
        --counter_;
    return true;
}

bool DocumentSet::closeActive(DocumentHost& host) {
    const DocumentEntry* entry = active();
    if (entry == nullptr)
        return true;
    // Copied before the host is called, so its id and caption stay readable whatever the host does
    // to the set.
    const DocumentEntry closing = *entry;
    if (!askBeforeClosing(closing, host))
        return false;
    // Looked up again by id, because the save may have removed tabs and shifted indices.
    const int index = indexOf(closing.id);
    if (index >= 0)
        remove(index, host);
    active_ = count() - 1; // the last tab becomes active
    if (count() == 0)
        counter_ = 1;
    return true;
}

bool DocumentSet::closeDocument(DocumentId id, DocumentHost& host) {
    // The active tab takes closeActive's rule, which activates the last tab.
    if (const DocumentEntry* entry = active(); entry != nullptr && entry->id == id)
        return closeActive(host);
    const DocumentEntry* found = find(id);
    if (found == nullptr)
        return true;
    const DocumentEntry closing = *found;
    if (!askBeforeClosing(closing, host))
        return false;
    // The tab second from the end becomes active; when that is the closing tab, its neighbour.
    const DocumentId activeId = entries_[static_cast<std::size_t>(active_)].id;
    // With tabs A B C D and B closing, C (second from the end) becomes active; if C is closing, D
    // does.
    const int secondLast = count() - 2;
    DocumentId nextActive = activeId;
    if (count() > 1) {
        nextActive = entries_[static_cast<std::size_t>(secondLast)].id;
        if (nextActive == id)
            nextActive = entries_.back().id;
    }
    remove(indexOf(id), host);
    active_ = indexOf(nextActive);
    if (count() == 0)
        counter_ = 1;
    return true;
}

bool DocumentSet::askAndSave(DocumentId id, SaveRound& round, DocumentHost& host,
                             const std::function<void()>& beforeAsking) {
    // After All, later documents are saved with no question and no beforeAsking call.
    if (round.all) {
        host.saveDocument(id);
    } else {
        if (beforeAsking)
            beforeAsking();
        // All is offered only while another modified document follows this one.
        switch (host.askSaveChanges(id, round.modifiedLeft > 1)) {
        case SaveAnswer::Cancel:
            return false;
        case SaveAnswer::All:
            round.all = true;
            [[fallthrough]];
        case SaveAnswer::Yes:
            host.saveDocument(id);
            break;
        case SaveAnswer::No:
            break;
        }
    }
    // Counted down on No as well, so the next offer of All matches the documents still to be asked
    // about.
    --round.modifiedLeft;
    return true;
}

bool DocumentSet::closeWalk(const std::vector<WalkStep>& steps, DocumentHost& host) {
    SaveRound round{modifiedCount(), false};
    for (const WalkStep& step : steps) {
        const DocumentEntry* entry = find(step.id);
        // Steps whose document is no longer in the set are skipped.
        if (entry == nullptr)
            continue;
        if (entry->modified && !askAndSave(step.id, round, host, {}))
            return false;
        // Found again because the save may have changed or removed entries.
        entry = find(step.id);
        if (!step.close || entry == nullptr)
            continue;
        giveBackNumber(*entry);
        remove(indexOf(step.id), host);
    }
    return true;
}

bool DocumentSet::closeAll(DocumentHost& host) {
    std::vector<WalkStep> steps;
    // Built from the last tab to the first, so the questions come in reverse tab order.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        steps.push_back({it->id, true});
    const bool finished = closeWalk(steps, host);
    active_ = count() - 1;
    // Reset whether or not the walk finished.
    free_.clear();
    counter_ = 1;
    return finished;
}

bool DocumentSet::closeOthers(DocumentHost& host) {
    const DocumentEntry* kept = active();
    if (kept == nullptr)
        return true;
    const DocumentId keep = kept->id;
    // Every tab from the last to the first; the kept one is asked about but stays.
    std::vector<WalkStep> steps;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        steps.push_back({it->id, it->id != keep});
    if (!closeWalk(steps, host))
        return false;
    active_ = indexOf(keep);
    // Counter 2 when the kept tab is untitled, else 1; freed numbers still come first in
    // nextUntitledName.
    counter_ = find(keep)->fileName.isEmpty() ? 2 : 1;
    return true;
}

bool DocumentSet::closeLeft(DocumentHost& host) {
    const DocumentEntry* kept = active();
    if (kept == nullptr)
        return true;
    const DocumentId keep = kept->id;
    std::vector<WalkStep> steps;
    for (int i = active_ - 1; i >= 0; --i)
        steps.push_back({entries_[static_cast<std::size_t>(i)].id, true});
    if (!closeWalk(steps, host))
        return false;
    active_ = indexOf(keep);
    // The counter follows the tab count: 2 tabs left give counter 3.
    counter_ = count() + 1;
    return true;
}

bool DocumentSet::closeRight(DocumentHost& host) {
    const DocumentEntry* kept = active();
    if (kept == nullptr)
        return true;
    std::vector<WalkStep> steps;
    for (int i = count() - 1; i > active_; --i)
        steps.push_back({entries_[static_cast<std::size_t>(i)].id, true});
    if (!closeWalk(steps, host))
        return false;
    // The move forward wraps from the kept last tab to the first.
    active_ = 0;
    counter_ = count() + 1;
    return true;
}

bool DocumentSet::closeQuery(DocumentHost& host, const std::function<void(int)>& activate) {
    SaveRound round{modifiedCount(), false};
    // With no modified document the window closes without any question.
    if (round.modifiedLeft == 0)
        return true;
    for (int i = 0; i < count(); ++i) {
        // Copied because a save may change the vector while this entry is in use.
        const DocumentEntry entry = entries_[static_cast<std::size_t>(i)];
        if (!entry.modified)
            continue;
        // Runs only when a question is really shown, to bring that tab to the front first.
        const auto activateTab = [this, &activate, i] {
            setActiveIndex(i);
            if (activate)
                activate(i);
        };
        if (!askAndSave(entry.id, round, host, activateTab))
            return false;
    }
    return true;
}

void DocumentSet::drop(DocumentId id, DocumentHost& host) {
    const int index = indexOf(id);
    if (index < 0)
        return;
    // Ids start at 1, so 0 stands for no active tab and indexOf(0) gives -1.
    const DocumentId activeId = active() ? active()->id : 0;
    remove(index, host);
    // Dropping the active tab activates the last one; otherwise the previous active tab stays
    // active at its new index.
    active_ = activeId == id ? count() - 1 : indexOf(activeId);
}

QString DocumentSet::windowCaption(bool showPath) const {
    const DocumentEntry* entry = active();
    if (!showPath || entry == nullptr)
        return kProduct;
    if (!entry->fileName.isEmpty())
        return kProduct + QStringLiteral(" - ") + entry->fileName;
    if (entry->isLog)
        return kProduct + QStringLiteral(" - ") + kLogCaption;
    return kProduct + QStringLiteral(" - ") + entry->caption;
}

QString DocumentSet::captionAfterClose(bool showPath) const {
    const DocumentEntry* entry = active();
    if (!showPath || entry == nullptr)
        return kProduct;
    if (!entry->fileName.isEmpty() || entry->isLog)
        return windowCaption(showPath);
    // A counter below 2 means no untitled number has been handed out since the last reset.
    if (counter_ < 2)
        return kProduct;
    // Counter 4 gives Untitled03, the last number issued, not the active tab's own caption.
    return kProduct + QStringLiteral(" - Untitled") + twoDigits(counter_ - 1);
}

QString DocumentSet::captionAfterNew(bool showPath) const {
    if (!showPath)
        return kProduct;
    return kProduct + QStringLiteral(" - Untitled") + twoDigits(counter_ - 1);
}

void DocumentSet::move(int from, int to) {
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    // The active document is tracked by id, so it stays active wherever it lands.
    const DocumentId activeId = active() ? active()->id : 0;
    DocumentEntry entry = entries_[static_cast<std::size_t>(from)];
    entries_.erase(entries_.begin() + from);
    entries_.insert(entries_.begin() + to, entry);
    active_ = indexOf(activeId);
}

void DocumentSet::sortByCaption() {
    const DocumentId activeId = active() ? active()->id : 0;
    // stable_sort keeps tabs with equal captions in their current order.
    std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
        return text::naturalCompare(a.caption, b.caption) < 0;
    });
    active_ = indexOf(activeId);
}

QStringList DocumentSet::lastFileSet() const {
    QStringList files;
    for (const DocumentEntry& entry : entries_)
        files.append(entry.fileName);
    return files;
}

} // namespace mw::workspace
