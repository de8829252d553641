#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <vector>

namespace mw::workspace {

// A span of the document in UTF-8 byte offsets (the editor control's positions).
struct ByteSpan {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype length() const { return end - start; }
    bool operator==(const ByteSpan&) const = default;
};

// Words of the editor: letters and digits of any script, "_", "$" and "#".
bool isWordCodePoint(char32_t codePoint);
// Every word of `utf8` with its span (offsets relative to `utf8`).
std::vector<ByteSpan> wordSpans(QByteArrayView utf8);

// One change of the document: `removed` bytes taken out at `position`, then `inserted` put in.
struct DocumentChange {
    qsizetype position = 0;
    qsizetype removed = 0;
    QByteArray inserted;
};

// The same change for another occurrence of the edited word, at `offset` bytes into it.
struct MirrorChange {
    int occurrence = 0;
    qsizetype offset = 0;
    qsizetype removed = 0;
    QByteArray inserted;
};

// A SyncEdit block: a range of the document and, inside it, the words that occur more than
// once. The active word's occurrences are edited together: a change the user makes inside one
// of them is repeated in the others. The block follows every change of the document so its
// spans stay true; a change cutting across the range's or an occurrence's edge ends it.
class SyncEditBlock {
public:
    // `rangeText` is the document's bytes from `rangeStart` on, as long as the range.
    SyncEditBlock(qsizetype rangeStart, QByteArrayView rangeText);

    ByteSpan range() const { return range_; }
    // Occurrences of the active word, in document order; empty before a word is activated.
    const std::vector<ByteSpan>& active() const { return active_; }
    // Occurrences of the other repeated words (not overlapping the active ones).
    std::vector<ByteSpan> inactive() const;

    // Finds the repeated words again in the range's current bytes; the active word stays.
    void rescan(QByteArrayView rangeText);
    // Makes the repeated word under `caret` active. False when the caret is on no repeated
    // word or on the active one already (nothing changed).
    bool activateAt(qsizetype caret);

    // The changes that repeat a user's change in the other active occurrences. Empty when the
    // change does not lie inside one active occurrence. Ask before `follow`.
    std::vector<MirrorChange> mirrorOf(const DocumentChange& change) const;
    // Moves the spans along with a change of the document. `occurrence` names the active
    // occurrence a mirrored change was made for (it decides between touching occurrences).
    // False when the change cut across an edge: the block is then over.
    bool follow(const DocumentChange& change, std::optional<int> occurrence = std::nullopt);
    // The document span of a mirrored change, in the document as it is now.
    std::optional<ByteSpan> targetOf(const MirrorChange& mirror) const;

private:
    std::optional<int> occurrenceOf(const DocumentChange& change,
                                    std::optional<int> preferred) const;

    ByteSpan range_;
    std::vector<ByteSpan> active_;
    std::vector<std::vector<ByteSpan>> repeated_; // each repeated word's occurrences
};

} // namespace mw::workspace
