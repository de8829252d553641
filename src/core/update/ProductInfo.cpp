/*
 * Reads the product-information fields from a page by plain text search, not by parsing markup:
 * each field is looked up on its own from the page start, its first open tag and the next matching
 * close tag bounding the value.
 */
#include "core/update/ProductInfo.h"

#include <QStringView>

namespace mw::update {

using namespace Qt::Literals::StringLiterals;

namespace {

QString decodeEntities(QStringView text) {
    QString out;
    out.reserve(text.size());
    static const std::pair<QStringView, QChar> entities[] = {
        {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&apos;", u'\''}};
    // One pass from left to right: a decoded character is not scanned again, so "&amp;lt;" gives
    // "&lt;", and an '&' that starts no listed entity stays as it is.
    for (qsizetype i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == u'&')
            for (const auto& [entity, c] : entities)
                if (text.mid(i).startsWith(entity)) {
                    out.append(c);
                    i += entity.size();
                    replaced = true;
                    break;
                }
        if (!replaced)
            out.append(text[i++]);
    }
    return out;
}

// The trimmed, decoded content of the first <tag>...</tag>; nothing when there is none.
std::optional<QString> element(const QString& page, QStringView tag) {
    // The open tag is matched exactly as "<tag>", ignoring case, so an open tag carrying
    // attributes is not found.
    const QString open = u'<' + tag.toString() + u'>';
    const QString close = u"</"_s + tag.toString() + u'>';
    const qsizetype start = page.indexOf(open, 0, Qt::CaseInsensitive);
    if (start < 0)
        return std::nullopt;
    const qsizetype from = start + open.size();
    const qsizetype end = page.indexOf(close, from, Qt::CaseInsensitive);
    if (end < 0)
        return std::nullopt;
    return decodeEntities(QStringView(page).mid(from, end - from).trimmed());
}

} // namespace

std::expected<ProductInfo, QString> parseProductInfo(const QByteArray& page) {
    // The size cap is checked on the bytes, before any decoding.
    if (page.size() > kMaxProductInfoBytes)
        return std::unexpected(
            u"The product information page is larger than %1 bytes"_s.arg(kMaxProductInfoBytes));
    const QString text = QString::fromUtf8(page);
    const std::optional<QString> version = element(text, u"mxVersion");
    if (!version)
        return std::unexpected(u"The product information page has no mxVersion element"_s);
    // Every field but mxVersion is optional: a missing one, or one without its close tag, is
    // empty.
    const auto field = [&text](QStringView tag) {
        return element(text, tag).value_or(QString());
    };
    return ProductInfo{*version,
                       field(u"mxDownload"),
                       field(u"mxProduct"),
                       field(u"mxAuthor"),
                       field(u"mxEmail"),
                       field(u"mxClientSideName"),
                       field(u"mxRedirection"),
                       field(u"mxRunParameters")};
}

} // namespace mw::update
