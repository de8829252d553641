/*
 * Tracks a SyncEdit block over the document's UTF-8 bytes. Words are found by decoding code
 * points, grouped by identical bytes, and groups with two or more occurrences are kept as repeated
 * words. One group can be made active. A user change inside one active occurrence becomes
 * MirrorChanges for the others, which targetOf resolves against the spans as they stand after
 * later changes. follow must see each document change in order, the user's own and each applied
 * mirror, so that range_, active_ and repeated_ keep matching the text; it shifts or drops spans
 * and returns false once a change crosses an edge.
 */
#include "core/workspace/SyncEditBlock.h"

#include <QChar>
#include <QHash>
#include <algorithm>

namespace mw::workspace {

namespace {

// The code point starting at `at` and its length in bytes; a malformed sequence is one byte
// that is not a word character.
std::pair<char32_t, qsizetype> decodeAt(QByteArrayView utf8, qsizetype at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    // The lead byte decides the length, for example 0xC3 gives 2 and 0xE2 gives 3. A continuation
    // byte (0x80–0xBF) as lead gives 0 and becomes U+FFFD.
    qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // A sequence cut off at the end also counts as one non-word byte, so the scan always advances
    // by at least one byte.
    if (length == 0 || at + length > utf8.size())
        return {0xFFFD, 1};
    // Keeps the lead's payload bits: the mask is 0x1F for length 2, 0x0F for 3 and 0x07 for 4.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (qsizetype i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(utf8[at + i]);
        // A byte that is not a continuation ends the sequence early. Only the lead is consumed, so
        // that byte is decoded again on its own.
        if ((next & 0xC0) != 0x80)
            return {0xFFFD, 1};
        value = (value << 6) | (next & 0x3F);
    }
    return {value, length};
}

// Where a span lands after a change; nothing when the change cuts into it.
std::optional<ByteSpan> moved(ByteSpan span, const DocumentChange& change) {
    const qsizetype delta = change.inserted.size() - change.removed;
    // A span ending exactly at the change position is untouched, for example [2,5) with an insert
    // at 5.
    if (span.end <= change.position)
        return span;
    // Spans at or after the end of the removed part shift by delta: removing 2 bytes and inserting
    // 5 moves them 3 bytes right.
    if (span.start >= change.position + change.removed)
        return ByteSpan{span.start + delta, span.end + delta};
    // Every other case reaches inside the span, including an insert strictly between its start and
    // end.
    return std::nullopt;
}

// Half-open overlap: spans that only touch, like [0,3) and [3,5), do not overlap.
bool overlaps(ByteSpan a, ByteSpan b) {
    return a.start < b.end && b.start < a.end;
}

} // namespace

bool isWordCodePoint(char32_t codePoint) {
    if (codePoint < 0x80) {
        const auto c = static_cast<char>(codePoint);
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '$' || c == '#';
    }
    if (QChar::isLetterOrNumber(codePoint))
        return true;
    const QChar::Category category = QChar::category(codePoint);
    // Combining marks stay inside a word, so a letter followed by a combining accent makes one
    // word.
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining;
}

std::vector<ByteSpan> wordSpans(QByteArrayView utf8) {
    std::vector<ByteSpan> spans;
    // -1 means the scan is not inside a word.
    qsizetype wordStart = -1;
    for (qsizetype at = 0; at < utf8.size();) {
        const auto [codePoint, length] = decodeAt(utf8, at);
        const bool word = isWordCodePoint(codePoint);
        if (word && wordStart < 0)
            wordStart = at;
        else if (!word && wordStart >= 0) {
            spans.push_back({wordStart, at});
            wordStart = -1;
        }
        at += length;
    }
    // A word that runs to the end of the text is closed here.
    if (wordStart >= 0)
        spans.push_back({wordStart, utf8.size()});
    return spans;
}

// range_ covers exactly rangeText. active_ starts empty, so the first rescan keeps every group of
// two or more.
SyncEditBlock::SyncEditBlock(qsizetype rangeStart, QByteArrayView rangeText)
    : range_{rangeStart, rangeStart + rangeText.size()} {
    rescan(rangeText);
}

void SyncEditBlock::rescan(QByteArrayView rangeText) {
    // Keys are views into rangeText, valid only during this call. Groups are numbered in order of
    // first appearance.
    QHash<QByteArrayView, std::size_t> groupOf;
    std::vector<std::vector<ByteSpan>> groups;
    for (const ByteSpan word : wordSpans(rangeText)) {
        const QByteArrayView bytes = rangeText.sliced(word.start, word.length());
        auto it = groupOf.constFind(bytes);
        if (it == groupOf.cend()) {
            it = groupOf.insert(bytes, groups.size());
            groups.emplace_back();
        }
        // Word spans are relative to rangeText; adding range_.start turns them into document
        // offsets.
        groups[*it].push_back({range_.start + word.start, range_.start + word.end});
    }
    repeated_.clear();
    for (auto& group : groups) {
        // Occurrences overlapping an active span are dropped, so the active word's own bytes never
        // form a repeated group too.
        std::erase_if(group, [this](ByteSpan span) {
            return std::ranges::any_of(active_, [span](ByteSpan a) { return overlaps(a, span); });
        });
        // Counted after that removal: a word with three occurrences, one of them overlapping an
        // active span, keeps two and stays.
        if (group.size() >= 2)
            repeated_.push_back(std::move(group));
    }
}

std::vector<ByteSpan> SyncEditBlock::inactive() const {
    std::vector<ByteSpan> spans;
    for (const auto& group : repeated_)
        spans.insert(spans.end(), group.begin(), group.end());
    // The groups are joined, then sorted by start, so the result is in document order.
    std::ranges::sort(spans, {}, &ByteSpan::start);
    return spans;
}

bool SyncEditBlock::activateAt(qsizetype caret) {
    const auto holds = [caret](ByteSpan span) {
        // Inclusive at both ends, so a caret just before or just after a word counts as on it.
        return span.start <= caret && caret <= span.end;
    };
    // A caret on an active occurrence changes nothing, even if it also touches a repeated word.
    if (std::ranges::any_of(active_, holds))
        return false;
    for (std::size_t i = 0; i < repeated_.size(); ++i) {
        if (!std::ranges::any_of(repeated_[i], holds))
            continue;
        std::vector<ByteSpan> previous = std::move(active_);
        active_ = std::move(repeated_[i]);
        repeated_.erase(repeated_.begin() + static_cast<std::ptrdiff_t>(i));
        // The old active word returns, at the end of repeated_, only while it still has two
        // occurrences.
        if (previous.size() >= 2)
            repeated_.push_back(std::move(previous));
        return true;
    }
    return false;
}

std::optional<int> SyncEditBlock::occurrenceOf(const DocumentChange& change,
                                               std::optional<int> preferred) const {
    const auto fits = [&change](ByteSpan span) {
        // The change must lie wholly within the span, ends included. An insert right after a
        // word's last byte counts as inside it, which lets typing at the word's end extend the
        // word.
        return span.start <= change.position && change.position + change.removed <= span.end;
    };
    if (preferred && *preferred >= 0 && *preferred < static_cast<int>(active_.size()) &&
        fits(active_[static_cast<std::size_t>(*preferred)]))
        return preferred;
    // Without a valid preferred index, the first fitting occurrence in document order wins.
    for (std::size_t i = 0; i < active_.size(); ++i)
        if (fits(active_[i]))
            return static_cast<int>(i);
    return std::nullopt;
}

std::vector<MirrorChange> SyncEditBlock::mirrorOf(const DocumentChange& change) const {
    std::vector<MirrorChange> mirrors;
    const auto edited = occurrenceOf(change, std::nullopt);
    if (!edited)
        return mirrors;
    // Offset within the edited occurrence. For example, typing at byte 12 in an occurrence
    // starting at 10 gives offset 2, which is then applied 2 bytes into each other occurrence.
    const qsizetype offset = change.position - active_[static_cast<std::size_t>(*edited)].start;
    for (int i = 0; i < static_cast<int>(active_.size()); ++i)
        if (i != *edited)
            mirrors.push_back({i, offset, change.removed, change.inserted});
    return mirrors;
}

std::optional<ByteSpan> SyncEditBlock::targetOf(const MirrorChange& mirror) const {
    if (mirror.occurrence < 0 || mirror.occurrence >= static_cast<int>(active_.size()))
        return std::nullopt;
    const ByteSpan span = active_[static_cast<std::size_t>(mirror.occurrence)];
    // Rejects a mirror that would reach past its occurrence's end, for example when that
    // occurrence has become shorter than the offset plus the removed bytes.
    if (mirror.offset < 0 || mirror.offset + mirror.removed > span.length())
        return std::nullopt;
    return ByteSpan{span.start + mirror.offset, span.start + mirror.offset + mirror.removed};
}

bool SyncEditBlock::follow(const DocumentChange& change, std::optional<int> occurrence) {
    const qsizetype delta = change.inserted.size() - change.removed;
    const qsizetype changeEnd = change.position + change.removed;
    const auto moveRepeated = [&] {
        for (auto& group : repeated_) {
            std::vector<ByteSpan> kept;
            for (const ByteSpan span : group)
                if (const auto to = moved(span, change))
                    kept.push_back(*to);
            group = std::move(kept);
        }
        // Inactive occurrences the change cut into are dropped rather than ending the block. A
        // word left with one occurrence is no longer repeated.
        std::erase_if(repeated_, [](const auto& group) { return group.size() < 2; });
    };

    // A change inside an active occurrence resizes that occurrence at its end. Later occurrences
    // shift, earlier ones stay, and the range end moves by delta.
    if (const auto edited = occurrenceOf(change, occurrence)) {
        const auto k = static_cast<std::size_t>(*edited);
        // Only the end moves, so even text inserted at the occurrence's first byte becomes part of
        // the word.
        active_[k].end += delta;
        for (std::size_t i = k + 1; i < active_.size(); ++i) {
            active_[i].start += delta;
            active_[i].end += delta;
        }
        range_.end += delta;
        moveRepeated();
        return true;
    }
    // A change wholly before the range shifts everything by delta; one ending exactly at the range
    // start counts as before.
    if (changeEnd <= range_.start) {
        range_ = {range_.start + delta, range_.end + delta};
        for (ByteSpan& span : active_)
            span = {span.start + delta, span.end + delta};
        moveRepeated();
        return true;
    }
    // A change at or after the range end touches nothing the block tracks.
    if (change.position >= range_.end)
        return true;
    // Crossing either edge of the range ends the block.
    if (change.position < range_.start || changeEnd > range_.end)
        return false;
    // Inside the range but outside the active occurrences, each active span must lie wholly before
    // or after the change, otherwise the block ends.
    for (ByteSpan& span : active_) {
        const auto to = moved(span, change);
        if (!to)
            return false;
        span = *to;
    }
    range_.end += delta;
    moveRepeated();
    return true;
}

} // namespace mw::workspace
