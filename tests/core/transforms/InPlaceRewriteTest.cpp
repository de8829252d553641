/*
 * Tests the guard and the encoding step of in-place rewrites. rewriteLoss compares original and
 * rewritten YAML text and returns a message naming the first thing the file would lose, or
 * nothing. inPlaceBytes takes rewritten UTF-8 text with CR LF breaks and gives bytes for the
 * original file, keeping its line breaks, byte order mark and UTF-16LE encoding. With the guard
 * on, it refuses a rewrite that drops a comment.
 */
#include "core/transforms/InPlaceRewrite.h"
#include "core/text/TextFile.h"

#include <gtest/gtest.h>

using mw::transforms::inPlaceBytes;
using mw::transforms::rewriteLoss;

// Layout, quoting, key order, an added key and comments moved to other lines are no loss. A
// dropped comment, section, repeated match or changed value is reported with its line in the
// original, and equal comments count once per occurrence.
TEST(RewriteLoss, RefusesWhatTheFileWouldLose) {
    const struct {
        const char* name;
        const char* original;
        const char* rewritten;
        // Only the start of the message is compared, so the parser detail after "does not load: "
        // can vary.
        const char* loss; // empty: nothing lost
    } cases[] = {
        {"layout only", "matches:\n- trigger: a\n  replace: b\n",
         "matches:\n\n  - trigger: a\n    replace: \"b\"\n", ""},
        {"keys reordered, a key added", "matches:\n- replace: b\n  trigger: a\n",
         "matches:\n  - trigger: a\n    word: true\n    replace: b\n", ""},
        {"a comment kept elsewhere", "# top\nmatches:\n- trigger: a # why\n  replace: b\n",
         "matches:\n# top\n- trigger: a\n  # why\n  replace: b\n", ""},
        {"a hash inside a string is no comment", "matches:\n- trigger: a\n  replace: \"x #y\"\n",
         "matches:\n- trigger: a\n  replace: 'x #y'\n", ""},
        {"a hash inside a block scalar is no comment", "a: |\n  # x\n", "a: \"# x\\n\"\n", ""},
        {"a comment on the document start line dropped", "--- # c\na: 1\n", "---\na: 1\n",
         "the rewrite drops comments (line 1: # c)"},
        {"a comment dropped", "matches:\n# keep me\n- trigger: a\n  replace: b\n",
         "matches:\n- trigger: a\n  replace: b\n",
         "the rewrite drops comments (line 2: # keep me)"},
        {"one of two equal comments dropped", "# x\nmatches: []\n# x\n", "# x\nmatches: []\n",
         "the rewrite drops comments (line 3: # x)"},
        {"a section dropped", "global_vars:\n- name: n\n  type: echo\nmatches: []\n",
         "matches: []\n", "the rewrite drops \"global_vars\" (line 1)"},
        {"a repeated match dropped", "matches:\n- trigger: a\n- trigger: a\n",
         "matches:\n- trigger: a\n", "the rewrite drops \"trigger\" (line 3)"},
        {"a value changed", "matches:\n- trigger: a\n  replace: \"b \"\n",
         "matches:\n- trigger: a\n  replace: b\n", "the rewrite drops \"b \" (line 3)"},
        {"the rewrite does not load", "matches: []\n", "matches: [\n",
         "the rewrite does not load: "},
        {"a later document dropped", "a: 1\n---\nb: 2\n", "a: 1\n",
         "the file holds more than one document"},
        {"one document with its markers", "---\na: 1\n...\n", "---\na: 1\n", ""},
        {"the file does not load", "matches: [\n", "matches: []\n", "the file does not load: "},
    };
    for (const auto& c : cases) {
        const auto loss =
            rewriteLoss(QString::fromUtf8(c.original), QString::fromUtf8(c.rewritten));
        // An empty `loss` expects no message; printing `loss` is reached only on failure, when it
        // holds one.
        if (*c.loss == '\0')
            EXPECT_FALSE(loss.has_value()) << c.name << ": " << loss->toStdString();
        else
            EXPECT_TRUE(loss && loss->startsWith(QString::fromUtf8(c.loss)))
                << c.name << ": " << (loss ? loss->toStdString() : "nothing lost");
    }
}

// Every row gets the same CR LF, UTF-8 text and expects it rewritten to the original's break
// style. With no break at all, LF is used, and a leading UTF-8 mark is kept.
TEST(InPlaceBytes, KeepsTheFilesLineEndsAndEncoding) {
    const QByteArray rewritten = "matches:\r\n  - trigger: \xC3\xA9\r\n";
    const struct {
        const char* name;
        QByteArray original;
        QByteArray expected;
    } cases[] = {
        {"LF", "matches:\n- trigger: \xC3\xA9\n", "matches:\n  - trigger: \xC3\xA9\n"},
        {"CR LF", "matches:\r\n- trigger: \xC3\xA9\r\n", "matches:\r\n  - trigger: \xC3\xA9\r\n"},
        {"CR", "matches:\r- trigger: \xC3\xA9\r", "matches:\r  - trigger: \xC3\xA9\r"},
        {"no break at all", "matches: []", "matches:\n  - trigger: \xC3\xA9\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBFmatches:\n- trigger: \xC3\xA9\n",
         "\xEF\xBB\xBFmatches:\n  - trigger: \xC3\xA9\n"},
    };
    for (const auto& c : cases) {
        // The guard is off, so only the conversion of breaks and encoding is tested here.
        const auto bytes = inPlaceBytes(c.original, rewritten, false);
        ASSERT_TRUE(bytes.has_value()) << c.name;
        EXPECT_EQ(*bytes, c.expected) << c.name;
    }
    // UTF-16 stays UTF-16 with its mark.
    const QString utf16Text = QStringLiteral("matches:\n- trigger: \u00e9\n");
    // .value() assumes the encoding succeeds; é fits UTF-16, so it does.
    const auto original =
        mw::text::encodeTextBytes(utf16Text, mw::text::TextEncoding::Utf16LE).value();
    // Starts at Utf8 so that the check below proves decodeTextBytes set it to UTF-16LE.
    mw::text::TextEncoding used = mw::text::TextEncoding::Utf8;
    // The guard is on: the rewrite only adds indentation and the test expects it to pass.
    const auto bytes = inPlaceBytes(original, rewritten, true);
    ASSERT_TRUE(bytes.has_value()) << bytes.error().toStdString();
    EXPECT_EQ(mw::text::decodeTextBytes(*bytes, &used),
              QStringLiteral("matches:\n  - trigger: \u00e9\n"));
    EXPECT_EQ(used, mw::text::TextEncoding::Utf16LE);
}

// The rewrite drops "# note". The guarded call must fail, while the unguarded one writes the text
// with the original's LF breaks.
TEST(InPlaceBytes, GuardedRefusesALossUnguardedWritesIt) {
    const QByteArray original = "# note\nmatches: []\n";
    const QByteArray rewritten = "matches: []\r\n";
    EXPECT_FALSE(inPlaceBytes(original, rewritten, true).has_value());
    EXPECT_EQ(inPlaceBytes(original, rewritten, false).value(), QByteArray("matches: []\n"));
}
