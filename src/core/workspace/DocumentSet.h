#pragma once

#include "core/text/NaturalOrder.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace mw::workspace {

using DocumentId = std::uint64_t;

// The fixed caption of the tab that shows Espanso's log.
QString logTabCaption();

// One open document as the tab strip knows it.
struct DocumentEntry {
    DocumentId id = 0;
    QString fileName; // full path; empty for an untitled document and the log
    QString caption;  // the tab caption ("Untitled01", "base.yml*", ...)
    bool modified = false;
    bool isLog = false; // the read-only Espanso log tab

    bool isUntitled() const { return fileName.isEmpty() && !isLog; }
};

// What a save question returns.
enum class SaveAnswer { Yes, No, Cancel, All };

// The window side of the close algorithms: asking, saving and removing a document's tab.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    // The save question for one modified document ("Confirm save" / "Save changes?").
    virtual SaveAnswer askSaveChanges(DocumentId id, bool offerAll) = 0;
    // Saves the document (an untitled one through the save dialog; a cancelled dialog leaves it
    // unsaved and the close goes on).
    virtual void saveDocument(DocumentId id) = 0;
    // Removes the document's tab and frees it; the set has already dropped the entry.
    virtual void destroyDocument(DocumentId id) = 0;
};

// The open documents in tab order with the active one, the untitled counter and the free
// untitled numbers, and the close algorithms. Knows no widget: the tab strip is a view of it.
class DocumentSet {
public:
    static constexpr int kMaxNewTabs = 99;

    // The name the next untitled document gets: the first free number, else the counter with
    // at least two digits.
    QString nextUntitledName() const;
    // New: false when 99 tabs are open. Otherwise appends an untitled entry (active) named by
    // nextUntitledName() and moves the counters on.
    std::optional<DocumentId> addUntitled();
    // Appends a document (a file, or the log) and makes it active.
    DocumentId addDocument(const QString& fileName, const QString& caption, bool isLog = false);

    int count() const { return static_cast<int>(entries_.size()); }
    const std::vector<DocumentEntry>& entries() const { return entries_; }
    const DocumentEntry* find(DocumentId id) const;
    DocumentEntry* find(DocumentId id);
    int indexOf(DocumentId id) const;
    int activeIndex() const { return active_; }
    const DocumentEntry* active() const;
    void setActiveIndex(int index);
    // The index of the document whose file is `path`, letter case ignored; -1 when none.
    int indexOfFile(const QString& path) const;
    // The index of the log tab; -1 when it is not open.
    int indexOfLog() const;

    void setFileName(DocumentId id, const QString& fileName, const QString& caption);
    void setModified(DocumentId id, bool modified, const QString& caption);
    int modifiedCount() const;
    int untitledCounter() const { return counter_; }
    QStringList freeNumbers() const { return free_.values(); }

    // The close commands. Each returns false when a Cancel stopped it.
    bool closeActive(DocumentHost& host);
    bool closeDocument(DocumentId id, DocumentHost& host); // a tab's own close button
    bool closeAll(DocumentHost& host);
    bool closeOthers(DocumentHost& host);
    bool closeLeft(DocumentHost& host);
    bool closeRight(DocumentHost& host);
    // The close query of the main window: true when the window may close.
    bool closeQuery(DocumentHost& host, const std::function<void(int index)>& activate);
    // Forgets a document without any question (save-as onto a file another tab holds).
    void drop(DocumentId id, DocumentHost& host);

    // The main window's caption after a change of the active tab.
    QString windowCaption(bool showPath) const;
    // The caption after a close: an untitled active document is named by the counter.
    QString captionAfterClose(bool showPath) const;
    // The caption after New: "Matchwright - Untitled" + (counter - 1).
    QString captionAfterNew(bool showPath) const;
    // Moves the document at `from` to `to` (dragging a tab).
    void move(int from, int to);
    // Reorders the tabs into natural order of their captions; the active document stays active.
    void sortByCaption();
    // File names in tab order, empty for untitled documents and the log.
    QStringList lastFileSet() const;

private:
    // The untitled number of a tab caption: its two characters after "Untitled".
    static QString untitledNumber(const QString& caption);
    void giveBackNumber(const DocumentEntry& entry);
    // The first steps of closing one tab: its untitled number freed, the save question, the
    // counter moved back. False on Cancel, with everything as it was.
    bool askBeforeClosing(const DocumentEntry& closing, DocumentHost& host);
    void remove(int index, DocumentHost& host);
    // One round of save questions: how many modified documents are still to come (All is
    // offered while more than one is) and whether All was chosen.
    struct SaveRound {
        int modifiedLeft = 0;
        bool all = false;
    };
    // Asks about one modified document (after `beforeAsking`) unless All was chosen, saves it
    // on Yes or All. False on Cancel.
    bool askAndSave(DocumentId id, SaveRound& round, DocumentHost& host,
                    const std::function<void()>& beforeAsking);
    struct WalkStep {
        DocumentId id;
        bool close; // false: asked about when modified, but kept open
    };
    // Walks the steps in order, asking about each modified document with All offered while more
    // than one modified document is left; untitled numbers go back to the free list as their
    // tabs close. False when Cancel stopped it.
    bool closeWalk(const std::vector<WalkStep>& steps, DocumentHost& host);

    std::vector<DocumentEntry> entries_;
    int active_ = -1;
    int counter_ = 1;
    text::TNatSortStringList free_;
    DocumentId nextId_ = 1;
};

} // namespace mw::workspace
