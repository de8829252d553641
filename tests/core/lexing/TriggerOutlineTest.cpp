/*
 * Checks the trigger outline built from match-file text. findMatchBlocks picks the list items that
 * begin with trigger, triggers or regex, also inside a flow mapping. buildTriggerOutline turns
 * those items into caption nodes, ordered per file or by name, or into a single message node when
 * there is nothing to list. listsMatches tells real match nodes apart from a message.
 */
#include "core/lexing/TriggerOutline.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace mw::lexing;

namespace {

// Reduces an outline to its captions so that whole outlines compare as one list.
QStringList captions(const TriggerOutline& outline) {
    QStringList list;
    for (const TriggerNode& node : outline.nodes)
        list << node.caption;
    return list;
}

} // namespace

TEST(TriggerOutline, MessageNodesWhenThereIsNothingToList) {
    // std::nullopt means no text at all, which gets its own message, distinct from an empty
    // file's.
    const TriggerOutline unbound = buildTriggerOutline(std::nullopt, TriggerSort::PerFile);
    EXPECT_EQ(captions(unbound), QStringList{QStringLiteral("Open a YML file to see triggers")});
    EXPECT_FALSE(unbound.listsMatches);
    EXPECT_TRUE(unbound.nodes.front().isMessage());

    // An empty "matches:", an empty text and an item that starts with replace all give the same
    // message: a trigger key that is not the first key of its item opens no block.
    for (const QString& text : {QStringLiteral("matches:\n"), QString(),
                                QStringLiteral("matches:\n  - replace: x\n    trigger: y\n")}) {
        const TriggerOutline empty = buildTriggerOutline(QStringView(text), TriggerSort::ByName);
        EXPECT_EQ(captions(empty), QStringList{QStringLiteral("No triggers in current file")});
        EXPECT_FALSE(empty.listsMatches);
    }
}

// CRLF line ends check that captions stop before the carriage return. The "not a match" line sits
// inside the string opened on the replace line and is skipped, and "-   trigger" with several
// blanks after the dash is not taken, which leaves four blocks.
TEST(TriggerOutline, OneNodePerMatchCaptionedFromTheDash) {
    const QString text = QStringLiteral("matches:\r\n"
                                        "  - trigger: \":b\"\r\n"
                                        "    replace: \"two\r\n"
                                        "  - trigger: not a match\"\r\n"
                                        "  - regex: \"(?P<x>a)\"\r\n"
                                        "  - {trigger: \":a\", replace: x}\r\n"
                                        "  -   trigger: spaced\n"
                                        "  - triggers: [\":c\", \":d\"]");
    const std::vector<MatchBlock> blocks = findMatchBlocks(text);
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].caption, QStringLiteral("- trigger: \":b\""));
    // Lines count from 0: the first match sits on the second line, so its line is 1, and the
    // triggers item on the eighth line gives 7.
    EXPECT_EQ(blocks[0].line, 1);
    EXPECT_EQ(blocks[0].lineStart, text.indexOf(u"  - trigger: \":b\""));
    // lineStart is where the line begins, indentation included; dash lies two past it because of
    // the two-space indent, and the caption starts at the dash.
    EXPECT_EQ(blocks[0].dash, blocks[0].lineStart + 2);
    EXPECT_EQ(blocks[1].caption, QStringLiteral("- regex: \"(?P<x>a)\""));
    EXPECT_EQ(blocks[2].caption, QStringLiteral("- {trigger: \":a\", replace: x}"));
    EXPECT_EQ(blocks[3].caption, QStringLiteral("- triggers: [\":c\", \":d\"]"));
    EXPECT_EQ(blocks[3].line, 7);
}

TEST(TriggerOutline, SortByNameAndBackToFileOrder) {
    const QString text = QStringLiteral(
        "matches:\n  - trigger: :b\n    replace: 1\n  - trigger: :a\n    replace: 2\n"
        "  - trigger: :B\n  - trigger: :A\n");
    const TriggerOutline perFile = buildTriggerOutline(QStringView(text), TriggerSort::PerFile);
    EXPECT_TRUE(perFile.listsMatches);
    EXPECT_EQ(captions(perFile),
              (QStringList{QStringLiteral("- trigger: :b"), QStringLiteral("- trigger: :a"),
                           QStringLiteral("- trigger: :B"), QStringLiteral("- trigger: :A")}));
    EXPECT_EQ(perFile.nodes[1].line, 3);
    const TriggerOutline byName = buildTriggerOutline(QStringView(text), TriggerSort::ByName);
    // Case is ignored; equal captions keep their file order.
    EXPECT_EQ(captions(byName),
              (QStringList{QStringLiteral("- trigger: :a"), QStringLiteral("- trigger: :A"),
                           QStringLiteral("- trigger: :b"), QStringLiteral("- trigger: :B")}));
    EXPECT_EQ(byName.nodes[0].line, 3);
}
