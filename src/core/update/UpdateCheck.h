#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <expected>

namespace mw::update {

enum class UpdateOutcome {
    Available,    // the page names a newer version
    Current,      // the same version
    Ahead,        // the running version is newer than the page's
    DownloadError // no page, a page without a well-formed version, or a malformed running version
};

struct UpdateResult {
    UpdateOutcome outcome = UpdateOutcome::DownloadError;
    QString latestVersion; // as the page gives it; empty when none was read
    QString error;         // why the check did not complete (DownloadError only)
};

// Judges a download: `page` is the page's bytes or the reason there are none. Versions compare
// by their numeric components; a page whose version is not well-formed is a download error.
UpdateResult judgeUpdate(const QString& runningVersion,
                         const std::expected<QByteArray, QString>& page);

// The address the product-information page may be read from: https to any host, or plain http
// to a loopback address only (anyone on the path could rewrite a plain http answer). Gives the
// parsed address or the reason it is refused.
std::expected<QUrl, QString> checkUpdateAddress(const QString& address);

// A page of the program's web site: the scheme, host and port of the update address, then
// `path` ("/setup/changelog").
QString siteAddress(const QUrl& updateAddress, const QString& path);

// Texts of the manual check's information area.
QString checkingText();
QString idleCheckText();
QString manualCheckText(const UpdateResult& result, const QString& runningVersion);
// The update panel's text for an available update; `site` is the update address.
QString updatePanelText(const QString& runningVersion, const QString& newVersion, const QUrl& site);

} // namespace mw::update
