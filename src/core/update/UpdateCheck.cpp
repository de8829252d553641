/*
 * Decides what a finished update check means and words it for the window. judgeUpdate reduces the
 * download, the page's fields and both versions to one outcome, stopping at the first step that
 * fails with DownloadError and a reason for the log; checkUpdateAddress decides which addresses
 * the page may be read from, and the text functions build the information area and the panel from
 * the result.
 */
#include "core/update/UpdateCheck.h"

#include "core/update/ProductInfo.h"
#include "core/update/Version.h"

namespace mw::update {

using namespace Qt::Literals::StringLiterals;

UpdateResult judgeUpdate(const QString& runningVersion,
                         const std::expected<QByteArray, QString>& page) {
    if (!page)
        return {UpdateOutcome::DownloadError, QString(), page.error()};
    const auto info = parseProductInfo(*page);
    if (!info)
        return {UpdateOutcome::DownloadError, QString(), info.error()};
    const auto latest = parseVersion(info->version);
    if (!latest)
        return {UpdateOutcome::DownloadError, QString(),
                u"The product information page gives no valid version: \"%1\""_s.arg(
                    info->version.left(40))};
    const auto running = parseVersion(runningVersion);
    // A malformed running version still reports the page's version, which the earlier failures
    // leave empty.
    if (!running)
        return {UpdateOutcome::DownloadError, info->version,
                u"The running version \"%1\" is not a version"_s.arg(runningVersion)};
    const int order = compareVersions(*running, *latest);
    const UpdateOutcome outcome = order < 0    ? UpdateOutcome::Available
                                  : order == 0 ? UpdateOutcome::Current
                                               : UpdateOutcome::Ahead;
    return {outcome, info->version, QString()};
}

namespace {
bool isLoopbackHost(const QString& host) {
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0 || host == u"::1"_s)
        return true;
    // 127.0.0.0/8, written as four decimal parts.
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4 || parts[0] != u"127"_s)
        return false;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok || value < 0 || value > 255)
            return false;
    }
    return true;
}
} // namespace

std::expected<QUrl, QString> checkUpdateAddress(const QString& address) {
    // The address is trimmed and parsed strictly; one without a host, such as a bare path, is
    // refused.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::unexpected(u"The update address \"%1\" is not a web address"_s.arg(address));
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https"_s)
        return url;
    // Plain http passes only for a loopback host; other http addresses get their own message, and
    // any other scheme the general one.
    if (scheme == u"http"_s && isLoopbackHost(url.host()))
        return url;
    if (scheme == u"http"_s)
        return std::unexpected(
            u"The update address \"%1\" uses plain http: only https is accepted"_s.arg(address));
    return std::unexpected(u"The update address \"%1\" is not an https address"_s.arg(address));
}

QString siteAddress(const QUrl& updateAddress, const QString& path) {
    // Only the update address's scheme, host and port are copied, so its path, query and fragment
    // are dropped.
    QUrl site;
    site.setScheme(updateAddress.scheme());
    site.setHost(updateAddress.host());
    site.setPort(updateAddress.port());
    site.setPath(path);
    return site.toString();
}

QString checkingText() {
    return u"Checking for update..."_s;
}

QString idleCheckText() {
    return u"Click the button below to check now for an updated version"_s;
}

QString manualCheckText(const UpdateResult& result, const QString& runningVersion) {
    switch (result.outcome) {
    case UpdateOutcome::Available:
        return u"You are using Matchwright version "_s + runningVersion + u"\r\n"_s +
               u"Newer version "_s + result.latestVersion + u" is available online "_s + u"\r\n"_s +
               u"Click the link below to obtain the update"_s;
    case UpdateOutcome::Ahead:
        return u"There is no update available\r\nYou are ahead of the current version!"_s;
    case UpdateOutcome::Current:
        return u"There is no update available\r\nYou have the current version"_s;
    // A download error, like any outcome without its own text, ends in the connection message.
    case UpdateOutcome::DownloadError:
        break;
    }
    return u"The update check did not complete \r\nPlease check your internet connection"_s;
}

QString updatePanelText(const QString& runningVersion, const QString& newVersion,
                        const QUrl& site) {
    // Lines are CR LF apart; the two links are site pages built from the update address's scheme,
    // host and port.
    return u"An update to Matchwright is available.\r\nYour version: "_s + runningVersion +
           u"\r\n"_s + u"Latest version: "_s + newVersion + u"\r\n"_s +
           u"Ctrl-click the links below for further details."_s + u"\r\n"_s + u"Changelog:"_s +
           u"\r\n"_s + siteAddress(site, u"/setup/changelog"_s) + u"\r\n"_s + u"Download:"_s +
           u"\r\n"_s + siteAddress(site, u"/setup/download"_s);
}

} // namespace mw::update
