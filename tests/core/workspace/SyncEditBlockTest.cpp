/*
 * Checks SyncEditBlock, which keeps repeated words inside one byte range of a UTF-8 document in
 * step while the user types. The Fixture holds both the document bytes and the block, and it
 * replays each edit the way the editor does. First it asks the block which mirrors a change needs.
 * Then it applies the user's change, then applies each mirror as a separate change, and finally
 * rescans the range. The tests cover word finding, mirroring of single-byte and multi-byte edits,
 * and how spans move when the text around them changes. They also check that a change crossing an
 * edge ends the block, that replayed undo steps are only followed, and that the caret decides
 * which word becomes active.
 */
#include "core/workspace/SyncEditBlock.h"

#include <gtest/gtest.h>

using mw::workspace::ByteSpan;
using mw::workspace::DocumentChange;
using mw::workspace::SyncEditBlock;

namespace {

// A document in UTF-8 with a block on the part between "[" and "]", edited the way the editor
// does it: the user's change, then each mirror as its own change.
struct Fixture {
    // The bytes of the document; every change is applied here before the block follows it, so the
    // two describe the same text.
    QByteArray doc;
    // Constructed after doc because it is declared after it; its initializer calls start(), which
    // reads doc.
    SyncEditBlock block;

    // For "foo [foo bar foo baz foo] foo" the range starts at 5, just after "[" at 4, and its text
    // is the 19 bytes up to "]" at 24.
    explicit Fixture(const QByteArray& text) : doc(text), block(start(), rangeText(text)) {}
    static qsizetype start(const QByteArray& text) { return text.indexOf('[') + 1; }
    qsizetype start() const { return start(doc); }
    static QByteArrayView rangeText(const QByteArray& text) {
        const qsizetype from = start(text);
        return QByteArrayView(text).sliced(from, text.indexOf(']') - from);
    }

    // The document changes first and the block follows second. A mirror passes its occurrence
    // index, so the block can tell the change is a repeat and not a new user edit.
    bool apply(const DocumentChange& change, std::optional<int> occurrence = std::nullopt) {
        doc.replace(change.position, change.removed, change.inserted);
        return block.follow(change, occurrence);
    }
    // Returns false as soon as the block refuses a change, which is how the tests see that an edit
    // has ended the block.
    bool userEdit(const DocumentChange& change) {
        // The mirrors are taken before the change is applied, while the active spans still
        // describe the text the user edited.
        const auto mirrors = block.mirrorOf(change);
        if (!apply(change))
            return false;
        for (const auto& mirror : mirrors) {
            // Each target is looked up only after the earlier changes have been applied, so its
            // offsets already include their shifts.
            const auto target = block.targetOf(mirror);
            if (!target)
                return false;
            if (!apply({target->start, target->length(), mirror.inserted}, mirror.occurrence))
                return false;
        }
        // The block rescans only the bytes of its current range, once the user's change and every
        // mirror are in place.
        block.rescan(QByteArrayView(doc).sliced(block.range().start, block.range().length()));
        return true;
    }
    QByteArray textOf(ByteSpan span) const { return doc.mid(span.start, span.length()); }
};

} // namespace

TEST(SyncEditBlock, FindsWholeWordsWithDollarAndHashAndOtherScripts) {
    const QByteArray text = "foo food $foo #tag café_1 x-y";
    std::vector<QByteArray> words;
    for (const ByteSpan span : mw::workspace::wordSpans(text))
        words.push_back(text.mid(span.start, span.length()));
    EXPECT_EQ(words, (std::vector<QByteArray>{"foo", "food", "$foo", "#tag", "café_1", "x", "y"}));
}

TEST(SyncEditBlock, TypingInOneOccurrenceChangesAllInsideTheRangeOnly) {
    Fixture f("foo [foo bar foo baz foo] foo");
    ASSERT_TRUE(f.block.activateAt(f.start() + 1));
    ASSERT_EQ(f.block.active().size(), 3u);
    // Append "x" to the middle occurrence, then delete its first letter.
    const qsizetype middle = f.block.active()[1].start;
    // The occurrences start at 5, 13 and 21, so middle + 3 = 16 is the end of the middle "foo";
    // each of the three copies gains the "x".
    ASSERT_TRUE(f.userEdit({middle + 3, 0, "x"}));
    EXPECT_EQ(f.doc, "foo [foox bar foox baz foox] foo");
    ASSERT_TRUE(f.userEdit({f.block.active()[2].start, 1, {}}));
    EXPECT_EQ(f.doc, "foo [oox bar oox baz oox] foo");
    for (const ByteSpan span : f.block.active())
        EXPECT_EQ(f.textOf(span), "oox");
    EXPECT_EQ(f.textOf(f.block.range()), "oox bar oox baz oox");
}

TEST(SyncEditBlock, MultiByteTextAndReplacementMirrorByBytes) {
    Fixture f("[café et café]");
    ASSERT_TRUE(f.block.activateAt(f.start()));
    // Replace "é" (two bytes) by "e" in the second occurrence.
    const qsizetype second = f.block.active()[1].start;
    // In "[café et café]" the second word starts at 10, so offset 13 is the first byte of the
    // two-byte "é", and both of its bytes are replaced.
    ASSERT_TRUE(f.userEdit({second + 3, 2, "e"}));
    EXPECT_EQ(f.doc, "[cafe et cafe]");
}

TEST(SyncEditBlock, ChangesOutsideOccurrencesMoveTheSpans) {
    Fixture f("ab [x = x + y] cd");
    ASSERT_TRUE(f.block.activateAt(f.start()));
    ASSERT_TRUE(f.userEdit({0, 2, "long prefix"}));                  // before the range
    // One byte past the end of the first "x" is after the blank that follows it, so the blank
    // there grows to three.
    ASSERT_TRUE(f.userEdit({f.block.active()[0].end + 1, 0, "  "})); // between occurrences
    ASSERT_TRUE(f.userEdit({f.doc.indexOf("cd"), 0, "tail "}));      // after the range
    EXPECT_EQ(f.doc, "long prefix [x   = x + y] tail cd");
    ASSERT_TRUE(f.userEdit({f.block.active()[1].end, 0, "1"}));
    EXPECT_EQ(f.doc, "long prefix [x1   = x1 + y] tail cd");
    EXPECT_EQ(f.textOf(f.block.range()), "x1   = x1 + y");
}

TEST(SyncEditBlock, ChangesAcrossAnEdgeEndTheBlock) {
    struct Case {
        const char* name;
        DocumentChange change; // positions in "a [x foo foo x] b"
    };
    // In "a [x foo foo x] b" the first foo spans 5 to 8 and the range spans 3 to 14. Each change
    // removes three bytes that straddle one of these edges.
    const Case cases[] = {
        {"across an occurrence's end", {6, 3, {}}},
        {"across the range's start", {1, 3, {}}},
        {"across the range's end", {13, 3, {}}},
    };
    for (const Case& c : cases) {
        Fixture f("a [x foo foo x] b");
        ASSERT_TRUE(f.block.activateAt(f.doc.indexOf("foo")));
        EXPECT_FALSE(f.userEdit(c.change)) << c.name;
    }
}

TEST(SyncEditBlock, UndoneMirrorsAreFollowedWithoutBeingRepeated) {
    Fixture f("[ab ab]");
    ASSERT_TRUE(f.block.activateAt(f.start()));
    ASSERT_TRUE(f.userEdit({f.start() + 2, 0, "c"}));
    ASSERT_EQ(f.doc, "[abc abc]");
    // Undo takes the two insertions back one by one; the block only follows them.
    ASSERT_TRUE(f.apply({7, 1, {}}));
    ASSERT_TRUE(f.apply({3, 1, {}}));
    EXPECT_EQ(f.doc, "[ab ab]");
    EXPECT_EQ(f.block.active(), (std::vector<ByteSpan>{{1, 3}, {4, 6}}));
}

TEST(SyncEditBlock, CaretPicksTheActiveWordAmongRepeatedOnes) {
    Fixture f("[a b a c b once]");
    EXPECT_TRUE(f.block.active().empty());
    // "a" and "b" each occur twice, which makes four inactive spans; "c" and "once" occur once and
    // are not counted.
    EXPECT_EQ(f.block.inactive().size(), 4u);
    EXPECT_FALSE(f.block.activateAt(f.doc.indexOf("once") + 1)); // not repeated
    ASSERT_TRUE(f.block.activateAt(f.doc.indexOf('b')));
    EXPECT_EQ(f.textOf(f.block.active()[0]), "b");
    EXPECT_EQ(f.block.active().size(), 2u);
    // The offset just past the last "b" still touches an active span, so activation refuses it.
    EXPECT_FALSE(f.block.activateAt(f.doc.lastIndexOf('b') + 1)); // already active
    std::vector<QByteArray> inactive;
    for (const ByteSpan span : f.block.inactive())
        inactive.push_back(f.textOf(span));
    EXPECT_EQ(inactive, (std::vector<QByteArray>{"a", "a"}));
    // Typing outside an active occurrence repeats nothing.
    EXPECT_TRUE(f.block.mirrorOf({f.doc.indexOf('c'), 0, "z"}).empty());
}
