#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>
#include <optional>
#include <vector>

namespace mw::workspace {

// An address found in a text: where it is (string indices) and the URL it opens.
struct FoundLink {
    qsizetype start = 0;
    qsizetype length = 0;
    QUrl url;
};

// The addresses a document underlines: web and FTP addresses with their scheme, "www."
// addresses (opened as http), "mailto:" addresses and bare e-mail addresses (opened with
// "mailto:" put in front). Only http, https, ftp and mailto URLs that parse strictly are
// returned, so nothing else can ever be opened from a document.
std::vector<FoundLink> findLinks(QStringView text);

// The link covering index `at` of `text` (its end included), if any.
std::optional<FoundLink> linkAt(QStringView text, qsizetype at);

} // namespace mw::workspace
