/*
 * Feeds parseYaml and loadYamlFile input meant to break a parser. The cases include non-UTF-8
 * bytes, empty documents, deep nesting, an anchor chain that would grow to a huge size if
 * expanded, a self-referencing alias, a 50 MB scalar, and files that cannot be read. Each case
 * must either give a document or give an error message; the tests match part of that message.
 * Nesting is limited to 128 levels. Errors caused by the file itself carry a system message and no
 * position.
 */
#include "core/yaml/YamlLoader.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

using mw::yaml::loadYamlFile;
using mw::yaml::parseYaml;

namespace {

// Each key is indented two more spaces than the one before it, so every key is the value of the
// previous one; depth 3000 gives 3000 nested mappings.
QByteArray nestedBlockMappings(int depth) {
    QByteArray text;
    for (int i = 0; i < depth; ++i)
        text += QByteArray(2 * i, ' ') + "k" + QByteArray::number(i) + ":\n";
    return text;
}

// Anchor "a" holds ten x's, and each later letter holds ten aliases to the anchor before it.
// Expanded in full, "z" would stand for ten to the 26th x's, so the load can only pass if aliases
// are left as references.
QByteArray aliasBomb() {
    QByteArray text = "a: &a [x, x, x, x, x, x, x, x, x, x]\n";
    for (char c = 'b'; c <= 'z'; ++c) {
        const char prev = static_cast<char>(c - 1);
        text += QByteArray(1, c) + ": &" + QByteArray(1, c) + " [";
        for (int i = 0; i < 10; ++i)
            text += QByteArray(i ? ", *" : "*") + QByteArray(1, prev);
        text += "]\n";
    }
    return text;
}

struct HostileCase {
    const char* name;
    QByteArray input;
    bool loads;
    const char* messageContains;
};

} // namespace

// Every input gives a document or a message: no crash, no hang, no stack exhaustion.
TEST(YamlHostileInput, EachGivesADocumentOrAMessage) {
    const HostileCase cases[] = {
        {"binary data", QByteArray("\x00\x01\x02\xFF\xFE\x80matches", 12), false,
         "YAML Reader Error"},
        {"Windows-1252 ending in e-acute", "matches:\n  - trigger: caf\xE9", false,
         "(2:16) YAML Reader Error"},
        {"comments only", "# a\n# b\n", false, "Expected document start event in YAML source"},
        {"200,000 opening brackets", QByteArray(200000, '['), false, "nested deeper than 128"},
        {"3,000-level block mapping", nestedBlockMappings(3000), false, "nested deeper than 128"},
        {"128 levels are fine", QByteArray(128, '[') + QByteArray(128, ']'), true, ""},
        {"129 levels are not", QByteArray(129, '[') + QByteArray(129, ']'), false,
         "(1:128) YAML Parser Error: collections nested deeper than 128 levels"},
        {"alias bomb is not expanded", aliasBomb(), true, ""},
        {"alias to a collection still being built", "a: &x [1, *x]\n", true, ""},
        {"50 MB scalar", "k: " + QByteArray(50 * 1024 * 1024, 'x') + "\n", true, ""},
    };
    for (const auto& c : cases) {
        const auto result = parseYaml(c.input);
        EXPECT_EQ(result.has_value(), c.loads) << c.name;
        // The message is checked only on failure; an empty messageContains goes with a case that
        // loads.
        if (!result)
            EXPECT_TRUE(result.error().message.contains(QString::fromUtf8(c.messageContains)))
                << c.name << ": " << result.error().message.toStdString();
    }
}

TEST(YamlHostileInput, SelfReferenceWalksEndAndGiveNoText) {
    // The alias "*x" points back to the sequence that contains it.
    const auto document = parseYaml("a: &x [1, *x]\n");
    ASSERT_TRUE(document.has_value());
    const auto sequence = document->root().lookup("a");
    EXPECT_EQ(sequence.count(), 2);
    // Resolving the alias gives the enclosing sequence itself. Reading its text or count gives
    // empty and 0, so a walk through it ends.
    EXPECT_EQ(sequence.element(1).resolved(), sequence);
    EXPECT_EQ(sequence.element(1).text(), QString());
    EXPECT_EQ(sequence.element(1).count(), 0);
}

TEST(YamlHostileInput, FileProblemsGiveTheSystemsMessage) {
    mw::test::TempDir dir;
    const auto missing = loadYamlFile(dir.filePath(QStringLiteral("deleted.yml")));
    ASSERT_FALSE(missing.has_value());
    EXPECT_FALSE(missing.error().message.isEmpty());
    // A file that cannot be opened has no line or column, unlike a parse error.
    EXPECT_FALSE(missing.error().position.has_value());

    const auto folder = loadYamlFile(dir.mkdir(QStringLiteral("x.yml")));
    ASSERT_FALSE(folder.has_value());
    EXPECT_FALSE(folder.error().message.isEmpty());

    // The permission check is skipped when running as root, because root can read the file even
    // without the read permission.
    if (geteuid() != 0) {
        const QString locked = dir.write(QStringLiteral("locked.yml"), "a: b\n");
        // Only the owner's write permission is left, so the owner cannot read the file.
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        const auto unreadable = loadYamlFile(locked);
        ASSERT_FALSE(unreadable.has_value());
        EXPECT_FALSE(unreadable.error().message.isEmpty());
    }
}
