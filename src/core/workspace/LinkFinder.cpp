#include "core/workspace/LinkFinder.h"

#include <QRegularExpression>

namespace mw::workspace {

namespace {

const QRegularExpression& linkPattern() {
    // The alternatives are tried at each position in this order, so an address with a scheme
    // swallows the "www." or "user@host" inside it.
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![\w@.$#%+-]))"
                       R"((?:(?<scheme>(?:https?|ftp)://[^\s<>"'`{}|\\^\[\]]+))"
                       R"(|(?<mailto>mailto:[^\s<>"'`(){}\[\],;:@]+@[^\s<>"'`(){}\[\],;:@]+))"
                       R"(|(?<www>www\.[\w-]+(?:\.[\w-]+)+(?:[/?#][^\s<>"'`{}|\\^\[\]]*)?))"
                       R"(|(?<email>[\w.%+-]+@[\w-]+(?:\.[\w-]+)+)))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Sentence punctuation after an address is not part of it; a closing parenthesis is when the
// address opened one.
qsizetype trimmedLength(QStringView address) {
    qsizetype length = address.size();
    while (length > 0) {
        const QChar last = address[length - 1];
        if (QStringLiteral(".,;:!?'\"").contains(last)) {
            --length;
        } else if (last == u')' &&
                   address.first(length).count(u'(') < address.first(length).count(u')')) {
            --length;
        } else {
            break;
        }
    }
    return length;
}

bool acceptable(const QUrl& url) {
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme();
    if (scheme == QStringLiteral("mailto"))
        return url.path().contains(u'@');
    return (scheme == QStringLiteral("http") || scheme == QStringLiteral("https") ||
            scheme == QStringLiteral("ftp")) &&
           !url.host().isEmpty();
}

} // namespace

std::vector<FoundLink> findLinks(QStringView text) {
    std::vector<FoundLink> links;
    auto matches = linkPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        qsizetype length = match.capturedLength();
        QString address = match.captured();
        QString url;
        if (match.hasCaptured(u"scheme") || match.hasCaptured(u"www")) {
            length = trimmedLength(address);
            address.truncate(length);
            url = match.hasCaptured(u"www") ? QStringLiteral("http://") + address : address;
        } else if (match.hasCaptured(u"mailto")) {
            url = address;
        } else {
            url = QStringLiteral("mailto:") + address;
        }
        QUrl parsed(url, QUrl::StrictMode);
        // Schemes compare ignoring case; the URL passed on is in canonical lower case.
        parsed.setScheme(parsed.scheme().toLower());
        if (acceptable(parsed))
            links.push_back({match.capturedStart(), length, parsed});
    }
    return links;
}

std::optional<FoundLink> linkAt(QStringView text, qsizetype at) {
    for (const FoundLink& link : findLinks(text))
        if (link.start <= at && at <= link.start + link.length)
            return link;
    return std::nullopt;
}

} // namespace mw::workspace
