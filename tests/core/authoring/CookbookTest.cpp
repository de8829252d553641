#include "core/authoring/Cookbook.h"
#include "core/analysis/LintRun.h"
#include "core/model/EspansoKeys.h"
#include "core/model/MatchFile.h"
#include "core/yaml/YamlLoader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace mw::authoring {
namespace {

bool hasAnyKey(const yaml::YamlNode& match, std::span<const std::string_view> keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&match](std::string_view key) { return match.hasKey(key); });
}

TEST(Cookbook, TwelveItemsInFourGroupsOfThree) {
    const auto items = cookbookItems();
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0].caption, QStringLiteral("1.1 - Basic examples"));
    EXPECT_EQ(items[11].name, QStringLiteral("cb43.yml"));
    EXPECT_EQ(items[11].buttonId, QStringLiteral("BtnCB43"));
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].group, items[i - i % 3].group);
    EXPECT_EQ(findCookbookItem(u"cb22.yml"), &items[4]);
    EXPECT_EQ(findCookbookItem(u"CB22"), &items[4]);
    EXPECT_EQ(findCookbookItem(u"2.2"), &items[4]);
    EXPECT_EQ(findCookbookItem(u"cb99"), nullptr);
}

// Each item starts with its heading and is a match file Espanso loads: every match fires on a
// trigger or a regex and has something to insert.
TEST(Cookbook, EveryItemIsAValidMatchFileWithItsHeading) {
    for (const CookbookItem& item : cookbookItems()) {
        SCOPED_TRACE(item.name.toStdString());
        const auto text = cookbookText(item);
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(text->startsWith(QStringLiteral("# Matchwright 2.0.0.0 Cookbook - ") +
                                     item.caption + QStringLiteral("\r\n")));
        EXPECT_FALSE(text->contains(u'\t'));
        const auto document = yaml::parseYaml(text->toUtf8());
        ASSERT_TRUE(document.has_value()) << document.error().message.toStdString();
        const yaml::YamlNode matches = model::matchesOf(*document);
        ASSERT_GE(matches.count(), 3);
        for (int i = 0; i < matches.count(); ++i) {
            const yaml::YamlNode match = matches.element(i);
            EXPECT_TRUE(hasAnyKey(match, model::espansoTriggerKeys())) << "match " << i;
            EXPECT_TRUE(hasAnyKey(match, model::espansoContentKeys())) << "match " << i;
            for (int k = 0; k < match.count(); ++k)
                EXPECT_TRUE(model::isEspansoMatchKey(match.keyAt(k).utf8()))
                    << "match " << i << ": " << match.keyAt(k).text().toStdString();
            const yaml::YamlNode vars = match.lookup("vars");
            for (int v = 0; v < vars.count(); ++v)
                EXPECT_TRUE(model::isEspansoVariableType(vars.element(v).lookup("type").utf8()))
                    << "match " << i << " variable " << v;
        }
    }
}

// Windows-only topics carry their Linux and macOS counterpart.
TEST(Cookbook, WindowsShellItemsAlsoTeachAUnixShell) {
    for (const char* name : {"cb22.yml", "cb33.yml", "cb41.yml", "cb42.yml", "cb43.yml"}) {
        const QString text = *cookbookText(*findCookbookItem(QString::fromLatin1(name)));
        EXPECT_TRUE(text.contains(QStringLiteral("shell: bash"))) << name;
    }
}

// A user may copy several items into one match folder: together they give no lint warning, so
// no example hides another (a trigger that starts another one expands first). The anchors item
// keeps its shared script texts under a top-level key of its own, which Espanso ignores; the
// e-mail menu's shared trigger is only a note.
TEST(Cookbook, AllItemsTogetherLintCleanAsOneMatchFolder) {
    const mw::test::TempDir folder;
    QStringList files;
    for (const CookbookItem& item : cookbookItems())
        files << folder.write(item.name, cookbookText(item)->toUtf8());
    for (const analysis::LintFinding& finding : analysis::lintFiles(files)) {
        if (finding.severity < analysis::Severity::Warning ||
            (finding.rule == QStringLiteral("unknown-top-level-key") &&
             finding.file.endsWith(QStringLiteral("cb42.yml"))))
            continue;
        ADD_FAILURE() << finding.file.toStdString() << ":" << finding.line << ": "
                      << finding.message.toStdString();
    }
}

} // namespace
} // namespace mw::authoring
