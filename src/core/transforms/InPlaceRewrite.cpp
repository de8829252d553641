/*
 * Checks whether a rewritten text may replace the file it came from, and turns an accepted rewrite
 * into the file's new bytes. rewriteLoss parses both texts with marks kept and refuses a file
 * holding several documents. It then compares the two texts twice, each time as a count of items:
 * comments by their text, then every key and scalar value by its UTF-8 bytes. inPlaceBytes decodes
 * the original to learn its encoding, may run that check, then puts back the original's line break
 * style and encoding.
 */
#include "core/transforms/InPlaceRewrite.h"

#include "core/text/TextFile.h"
#include "core/transforms/SourceComments.h"
#include "core/yaml/LaterDocuments.h"
#include "core/yaml/YamlLoader.h"

#include <QHash>
#include <QRegularExpression>
#include <string_view>
#include <unordered_map>

namespace mw::transforms {

namespace {

using yaml::NodeKind;
using yaml::YamlNode;

// Every scalar of the tree (keys and values), aliases not followed.
template <class Visit> void forEachScalar(YamlNode node, Visit&& visit) {
    switch (node.kind()) {
    case NodeKind::Scalar:
        visit(node);
        break;
    case NodeKind::Sequence:
        for (int i = 0; i < node.count(); ++i)
            forEachScalar(node.element(i), visit);
        break;
    case NodeKind::Mapping:
        for (int i = 0; i < node.count(); ++i) {
            forEachScalar(node.keyAt(i), visit);
            forEachScalar(node.valueAt(i), visit);
        }
        break;
    default:
        break;
    }
}

QString shortened(QStringView text) {
    constexpr qsizetype kMax = 60;
    // indexOf gives -1 when there is no line feed, and left(-1) keeps the whole view. An
    // 80-character single line becomes its first 60 characters plus the ellipsis, a 10-character
    // first line with more lines below becomes those 10 plus the ellipsis, and a single line of at
    // most 60 stays as it is.
    const QStringView firstLine = text.left(text.indexOf(u'\n'));
    if (firstLine.size() <= kMax && firstLine.size() == text.size())
        return firstLine.toString();
    return firstLine.left(kMax).toString() + QStringLiteral("…");
}

} // namespace

std::optional<QString> rewriteLoss(QStringView original, QStringView rewritten) {
    yaml::ParseOptions marks;
    marks.keepMarks = true;
    // Kept in a named array because the string_view handed to holdsSeveralDocuments points into
    // these bytes.
    const QByteArray originalUtf8 = original.toString().toUtf8();
    const auto before = yaml::parseYaml(originalUtf8, marks);
    if (!before)
        return QStringLiteral("the file does not load: %1").arg(before.error().message);
    // The rewrites read the first document only.
    if (yaml::holdsSeveralDocuments(std::string_view(
            originalUtf8.constData(), static_cast<std::size_t>(originalUtf8.size()))))
        return QStringLiteral("the file holds more than one document");
    const auto after = yaml::parseYaml(rewritten.toString().toUtf8(), marks);
    if (!after)
        return QStringLiteral("the rewrite does not load: %1").arg(after.error().message);

    // Comments count as a multiset of texts, so a comment that only moved still matches, but with
    // "# a" twice in the original and once in the rewrite the second one fails. The views point
    // into `rewritten`, which outlives the hash.
    QHash<QStringView, int> kept;
    for (const SourceComment& comment : commentsOf(rewritten, after->blockScalars()))
        ++kept[comment.text];
    for (const SourceComment& comment : commentsOf(original, before->blockScalars())) {
        auto found = kept.find(comment.text);
        if (found == kept.end() || found.value() == 0)
            return QStringLiteral("the rewrite drops comments (line %1: %2)")
                .arg(comment.line)
                .arg(shortened(comment.text));
        --found.value();
    }

    // Keys and values share one count, and the views point into `after`'s document, which lives
    // until the function returns. Only the first scalar found missing is reported; the rest of the
    // walk returns early.
    std::unordered_map<std::string_view, int> values;
    forEachScalar(after->root(), [&values](YamlNode node) { ++values[node.utf8()]; });
    std::optional<QString> loss;
    forEachScalar(before->root(), [&](YamlNode node) {
        if (loss)
            return;
        auto found = values.find(node.utf8());
        if (found != values.end() && found->second > 0) {
            --found->second;
            return;
        }
        loss = QStringLiteral("the rewrite drops \"%1\" (line %2)")
                   .arg(shortened(node.text()))
                   .arg(node.mark().line + 1);
    });
    return loss;
}

std::expected<QByteArray, QString> inPlaceBytes(const QByteArray& original,
                                                QByteArrayView rewrittenUtf8, bool guarded) {
    text::TextEncoding encoding = text::TextEncoding::Utf8;
    const QString before = text::decodeTextBytes(original, &encoding);
    QString after = QString::fromUtf8(rewrittenUtf8);
    if (guarded)
        if (auto loss = rewriteLoss(before, after))
            return std::unexpected(*loss);
    // The first break names the file's line ends, as the editor keeps them.
    const qsizetype firstBreak = before.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    QString lineBreak = QStringLiteral("\n");
    if (firstBreak >= 0 && before[firstBreak] == u'\r')
        lineBreak = firstBreak + 1 < before.size() && before[firstBreak + 1] == u'\n'
                        ? QStringLiteral("\r\n")
                        : QStringLiteral("\r");
    // The rewritten text has CR LF breaks, so it only needs changing when the file uses another
    // style.
    if (lineBreak != QStringLiteral("\r\n"))
        after.replace(QStringLiteral("\r\n"), lineBreak);
    return text::encodeTextBytes(after, encoding);
}

} // namespace mw::transforms
