#pragma once

#include <QByteArray>
#include <QString>
#include <expected>

namespace mw::update {

// The product-information page that the update check downloads. It is ours to define: a UTF-8
// text in which each field is an element named by its tag, for example
//
//   <mxVersion>2.1.0.0</mxVersion>
//   <mxDownload>https://matchwright.github.io/setup/download/</mxDownload>
//
// Tag names are matched ignoring letter case; the first element of each name counts; other
// markup and text around the elements are ignored, so the page can be an ordinary web page.
// Values are trimmed; the entities &amp; &lt; &gt; &quot; &apos; are decoded.
struct ProductInfo {
    QString version;        // mxVersion: the latest version
    QString download;       // mxDownload
    QString product;        // mxProduct
    QString author;         // mxAuthor
    QString email;          // mxEmail
    QString clientSideName; // mxClientSideName
    QString redirection;    // mxRedirection
    QString runParameters;  // mxRunParameters
};

// The largest page the check reads; a longer answer is an error, not a page.
inline constexpr qint64 kMaxProductInfoBytes = 64 * 1024;

// The fields of `page`. Fails, with a message for the log, when the page is larger than the cap
// or has no mxVersion element. Whether the version is well-formed is the caller's question.
std::expected<ProductInfo, QString> parseProductInfo(const QByteArray& page);

} // namespace mw::update
