#include "core/workspace/FindInFiles.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace mw;
using namespace Qt::Literals::StringLiterals;
using mw::test::TempDir;

namespace {
QByteArray utf16(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}
} // namespace

TEST(PhraseMatcher, CaseWholeWordAndTheThreeByteForms) {
    struct Case {
        QString phrase;
        bool caseSensitive;
        bool wholeWord;
        QByteArray content;
        bool found;
    };
    const QByteArray umlautsUtf8 = u"Grüße aus Köln"_s.toUtf8();
    const QByteArray umlautsAnsi = "Gr\xFC\xDF"
                                   "e aus K\xF6ln";
    const Case cases[] = {
        {u"Hello"_s, true, false, "say hello", false},
        {u"Hello"_s, false, false, "say hello", true},
        {u"hello"_s, false, false, "say HELLO", true},
        {u"cat"_s, false, true, "category", false},
        {u"cat"_s, false, false, "category", true},
        {u"cat"_s, false, true, "a cat.", true},
        {u"cat"_s, false, true, "category, then cat", true},
        {u"cat"_s, true, true,
         "\xC3\xA9"
         "cat",
         false}, // é is a letter
        {u"Grüße"_s, true, false, umlautsUtf8, true},
        {u"grüße"_s, false, false, umlautsUtf8, true},
        {u"GRÜSSE"_s, false, false, umlautsUtf8, false},
        {u"Grüße"_s, true, false, umlautsAnsi, true},
        {u"köln"_s, false, true, umlautsAnsi, true},
        {u"Köln"_s, true, false, utf16(u"\uFEFFGrüße aus Köln"_s), true},
        {u"köln"_s, false, false, utf16(u"Grüße aus KÖLN"_s), true},
        {u"aus"_s, false, true, utf16(u"Grüße aus Köln"_s), true},
        {u"üß"_s, false, true, umlautsUtf8, false},
        {QString(), false, false, "anything", false},
    };
    for (const Case& c : cases) {
        const workspace::PhraseMatcher matcher(c.phrase, {c.caseSensitive, c.wholeWord});
        EXPECT_EQ(matcher.matches(c.content), c.found)
            << c.phrase.toStdString() << " in " << c.content.toStdString();
    }
}

TEST(FindInFolder, ListsMatchingYmlFilesAndSkipsBackups) {
    TempDir dir;
    dir.write(u"b.yml"_s, "trigger: hello");
    dir.write(u"A.yml"_s, "replace: Hello world");
    dir.write(u"base.yml~"_s, "hello");
    dir.write(u"c.yml"_s, "nothing");
    dir.write(u"notes.txt"_s, "hello");
    dir.write(u"sub/d.yml"_s, "hello");
    dir.write(u"w.yml"_s, utf16(u"\uFEFFsay hello"_s));
    EXPECT_EQ(workspace::findInFolder(dir.path(), u"hello"_s, {}),
              (QStringList{u"A.yml"_s, u"b.yml"_s, u"w.yml"_s}));
    EXPECT_EQ(workspace::findInFolder(dir.path(), u"Hello"_s, {true, false}),
              (QStringList{u"A.yml"_s}));
    QStringList told;
    workspace::findInFolder(dir.path(), u"hello"_s, {}, [&told](const QString& name) {
        told.append(name);
        return false;
    });
    EXPECT_EQ(told, (QStringList{u"A.yml"_s}));
}

TEST(FindInFolder, ExclusionMaskAndOuterSpace) {
    EXPECT_TRUE(workspace::excludedFromFind(u"/m/base.yml~"_s));
    EXPECT_TRUE(workspace::excludedFromFind(u"/m/x.yml.~1~"_s));
    EXPECT_FALSE(workspace::excludedFromFind(u"/m/base.yml"_s));
    EXPECT_FALSE(workspace::excludedFromFind(u"/home/~me/base.yml"_s));
    EXPECT_TRUE(workspace::hasOuterSpace(u" cat"_s));
    EXPECT_TRUE(workspace::hasOuterSpace(u"cat\t"_s));
    EXPECT_FALSE(workspace::hasOuterSpace(u"c a t"_s));
}
