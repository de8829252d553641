// The header of every rewritten or converted text names its source file in a comment. A file
// name may hold any byte but "/" and NUL on Linux: whatever it holds, the name must stay inside
// its comment line, so that the text loads as the same document.
#include "core/convert/Finishing.h"
#include "core/model/MatchFile.h"
#include "core/text/FileNames.h"
#include "core/transforms/MatchOptions.h"
#include "core/transforms/Reindent.h"
#include "core/transforms/ReorderKeys.h"
#include "core/transforms/SortMatches.h"
#include "core/yaml/YamlLoader.h"
#include "core/yaml/YamlQuote.h"
#include "support/Printers.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace mw::transforms {
namespace {

struct PathCase {
    QString name;  // the last part of the path
    QString shown; // as the comment shows it
};

QList<PathCase> pathCases() {
    return {
        {QStringLiteral("a\nmatches: []\n.yml"), QStringLiteral("a\\nmatches: []\\n.yml")},
        {QStringLiteral("cr\r.yml"), QStringLiteral("cr\\r.yml")},
        {QStringLiteral("ls\u2028ps\u2029nel\u0085.yml"),
         QStringLiteral("ls\\u2028ps\\u2029nel\\x85.yml")},
        {QStringLiteral("c\x01\x1B\x7F.yml"), QStringLiteral("c\\x01\\x1B\\x7F.yml")},
        {QStringLiteral("bom\uFEFF\uFFFE.yml"), QStringLiteral("bom\\uFEFF\\uFFFE.yml")},
        // Bytes that are not UTF-8 are shown as the file lists show them.
        {text::fileNameFromBytes("caf\xE9.yml"), QStringLiteral("caf\\xE9.yml")},
        // What YAML takes in a comment stays as it is.
        {QStringLiteral("tab\t#\"q\"\\ caf\u00E9 \U0001F600.yml"),
         QStringLiteral("tab\t#\"q\"\\ caf\u00E9 \U0001F600.yml")},
    };
}

const QByteArray kFile = "matches:\n  - trigger: a\n    replace: b\n";

// Each producer gives the text it makes for a source at `path`.
struct Producer {
    const char* name;
    std::function<QString(const QString& path)> run;
};

QString textOf(const TransformResult& result) {
    return result ? result->text() : QStringLiteral("FAILED: ") + result.error().text;
}

const Producer kProducers[] = {
    {"word",
     [](const QString& path) {
         return textOf(addOptionToAllMatches({path, kFile}, MatchOption::Word));
     }},
    {"case",
     [](const QString& path) {
         return textOf(addOptionToAllMatches({path, kFile}, MatchOption::PropagateCase));
     }},
    {"reorder",
     [](const QString& path) {
         return textOf(reorderKeys({path, kFile}, defaultKeyOrder()));
     }},
    {"indent",
     [](const QString& path) {
         return textOf(reindentFile({path, kFile}, IndentMode::Standard));
     }},
    {"flatten",
     [](const QString& path) {
         return textOf(reindentFile({path, kFile}, IndentMode::Flatten));
     }},
    {"sort",
     [](const QString& path) {
         const qsizetype slash = path.lastIndexOf(u'/');
         return textOf(
             sortMatches(QString::fromUtf8(kFile), {}, path.left(slash), path.mid(slash + 1)));
     }},
    {"convert",
     [](const QString& path) {
         return convert::composeResult(
             {convert::matchItem(QStringLiteral("a"), QStringLiteral("b"))}, path, 1);
     }},
};

TEST(HeaderPath, ANameStaysInItsCommentWhateverItHolds) {
    for (const Producer& producer : kProducers) {
        for (const PathCase& c : pathCases()) {
            const QString path = QStringLiteral("/m/") + c.name;
            const QString text = producer.run(path);
            const QString what = QString::fromUtf8(producer.name) + u' ' + c.shown;
            const QStringList lines = text.split(QStringLiteral("\r\n"));
            ASSERT_GE(lines.size(), 3) << what.toStdString() << "\n" << text.toStdString();
            EXPECT_EQ(lines[1], QStringLiteral("# /m/") + c.shown) << what.toStdString();
            // The whole text, header included, loads as the one match.
            const auto doc = yaml::parseYaml(text.toUtf8());
            ASSERT_TRUE(doc.has_value())
                << what.toStdString() << ": " << doc.error().message.toStdString();
            const auto matches = model::matchesOf(*doc);
            ASSERT_EQ(matches.count(), 1) << what.toStdString();
            EXPECT_EQ(matches.element(0).lookup(std::string_view("replace")).text(),
                      QStringLiteral("b"))
                << what.toStdString();
        }
    }
}

TEST(HeaderPath, CommentTextLeavesPlainTextAlone) {
    EXPECT_EQ(yaml::commentText(u"/home/u/match/base.yml"),
              QStringLiteral("/home/u/match/base.yml"));
    EXPECT_EQ(yaml::commentText(u"C:\\Users\\u\\base.yml"),
              QStringLiteral("C:\\Users\\u\\base.yml"));
    // A lone surrogate, which no encoding can write, is the replacement character.
    EXPECT_EQ(yaml::commentText(QString(QChar(0xD800))),
              QString(QChar(QChar::ReplacementCharacter)));
}

} // namespace
} // namespace mw::transforms
