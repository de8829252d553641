/*
 * Tests reading and comparing version numbers, pulling product fields out of an update page,
 * judging the running version against a downloaded page, accepting update addresses, and the texts
 * shown after a check. judgeUpdate takes either the page bytes or a download error and yields an
 * outcome, the page's version and an error text. The tests expect a page whose version cannot be
 * read to be reported like a failed download.
 */
#include "core/update/ProductInfo.h"
#include "core/update/UpdateCheck.h"
#include "core/update/Version.h"

#include <gtest/gtest.h>

using namespace mw::update;
using namespace Qt::Literals::StringLiterals;

// Blanks around the text are trimmed and leading zeros dropped. An empty text, an empty or
// non-digit component, a sign, trailing words, too many components or a component too large each
// give no version.
TEST(Version, ReadsNumericComponentsOnly) {
    struct Case {
        const char* text;
        std::optional<Version> expected;
    };
    const Case cases[] = {
        {"2.1.0.0", Version{2, 1, 0, 0}},
        {" 2.10.3 ", Version{2, 10, 3}},
        {"7", Version{7}},
        {"002.01", Version{2, 1}},
        {"", std::nullopt},
        {"2.x.0", std::nullopt},
        {"2..0", std::nullopt},
        {"2.0.", std::nullopt},
        {"-2.0", std::nullopt},
        {"2.0 beta", std::nullopt},
        {"1.2.3.4.5.6.7.8.9", std::nullopt}, // more components than any version has
        {"1234567890.0", std::nullopt},      // would not fit
        {"\xd9\xa3.0", std::nullopt},        // digits of another script are not version digits
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseVersion(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Version, ComparesComponentsAsNumbers) {
    struct Case {
        Version a;
        Version b;
        int order;
    };
    const Case cases[] = {
        {{2, 10, 0}, {2, 9, 0}, 1}, // as texts "2.10.0" sorts before "2.9.0"
        {{2, 0, 0, 1}, {2, 0, 0, 0}, 1}, {{2, 1}, {2, 1, 0, 0}, 0}, {{1, 9, 9}, {2}, -1},
        {{0, 1, 0}, {0, 1, 0, 1}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compareVersions(c.a, c.b), c.order);
        // Swapping the arguments must negate the result, so the order is checked in both
        // directions.
        EXPECT_EQ(compareVersions(c.b, c.a), -c.order);
    }
}

// Tag names match in any letter case and values are trimmed with character entities decoded. Only
// the first mxVersion counts, and a field with no tag comes back empty.
TEST(ProductInfo, FindsTheFieldsByTagInAnyPage) {
    const QByteArray page = "<!DOCTYPE html><html><body><h1>Matchwright</h1>\n"
                            "<p>Latest: <MXVERSION> 2.1.0.0 </mxversion></p>\n"
                            "<mxDownload>https://example.org/get?a=1&amp;b=2</mxDownload>\n"
                            "<mxProduct>Matchwright</mxProduct><mxEmail>a&lt;b&gt;</mxEmail>\n"
                            "<mxVersion>9.9.9</mxVersion></body></html>";
    const auto info = parseProductInfo(page);
    ASSERT_TRUE(info) << info.error().toStdString();
    EXPECT_EQ(info->version, u"2.1.0.0"_s); // the first element counts
    EXPECT_EQ(info->download, u"https://example.org/get?a=1&b=2"_s);
    EXPECT_EQ(info->product, u"Matchwright"_s);
    EXPECT_EQ(info->email, u"a<b>"_s);
    EXPECT_EQ(info->author, QString());
}

TEST(ProductInfo, RefusesAPageWithoutVersionOrBeyondTheCap) {
    EXPECT_FALSE(parseProductInfo("<html>maintenance</html>"));
    // An opening tag without its closing tag yields no version.
    EXPECT_FALSE(parseProductInfo("<mxVersion>2.0.0.0"));
    QByteArray big = "<mxVersion>2.0</mxVersion>";
    // The tag sits at the very start, yet padding past kMaxProductInfoBytes still gets the whole
    // page refused.
    big += QByteArray(kMaxProductInfoBytes, ' ');
    EXPECT_FALSE(parseProductInfo(big));
}

// Versions equal after padding with zeros are Current, a newer page is Available and an older one
// Ahead. An unreadable, empty or missing version and a failed download all give DownloadError with
// no latest version.
TEST(UpdateJudgement, ComparesTheRunningVersionWithThePage) {
    struct Case {
        const char* running;
        std::expected<QByteArray, QString> page;
        UpdateOutcome outcome;
        const char* latest;
    };
    const Case cases[] = {
        {"2.0.0.0", QByteArray("<mxVersion>2.1.0.0</mxVersion>"), UpdateOutcome::Available,
         "2.1.0.0"},
        {"2.9.0", QByteArray("<mxVersion>2.10.0</mxVersion>"), UpdateOutcome::Available, "2.10.0"},
        {"2.10.0", QByteArray("<mxVersion>2.9.0</mxVersion>"), UpdateOutcome::Ahead, "2.9.0"},
        {"2.0.0.1", QByteArray("<mxVersion>2.0.0.0</mxVersion>"), UpdateOutcome::Ahead, "2.0.0.0"},
        {"2.0.0.0", QByteArray("<mxVersion>2.0.0.0</mxVersion>"), UpdateOutcome::Current,
         "2.0.0.0"},
        {"2.0", QByteArray("<mxVersion>2.0.0.0</mxVersion>"), UpdateOutcome::Current, "2.0.0.0"},
        // A version that cannot be read is never an update.
        {"2.0.0.0", QByteArray("<mxVersion>3.0-beta</mxVersion>"), UpdateOutcome::DownloadError,
         ""},
        {"2.0.0.0", QByteArray("<mxVersion></mxVersion>"), UpdateOutcome::DownloadError, ""},
        {"2.0.0.0", QByteArray("<html>no version here</html>"), UpdateOutcome::DownloadError, ""},
        {"2.0.0.0", std::unexpected(u"Connection refused"_s), UpdateOutcome::DownloadError, ""},
    };
    for (const Case& c : cases) {
        const UpdateResult result = judgeUpdate(QString::fromLatin1(c.running), c.page);
        EXPECT_EQ(result.outcome, c.outcome) << c.running;
        EXPECT_EQ(result.latestVersion, QString::fromLatin1(c.latest)) << c.running;
        // An error text is present exactly when the outcome is DownloadError.
        EXPECT_EQ(result.error.isEmpty(), c.outcome != UpdateOutcome::DownloadError) << c.running;
    }
    // A download failure's message is returned unchanged as the error.
    EXPECT_EQ(judgeUpdate(u"2.0"_s, std::unexpected(u"Connection refused"_s)).error,
              u"Connection refused"_s);
}

TEST(UpdateAddress, HttpsAnywherePlainHttpOnlyToThisMachine) {
    struct Case {
        const char* address;
        bool accepted;
    };
    const Case cases[] = {
        {"https://matchwright.github.io/update/mwu.htm", true},
        {"HTTPS://example.org:8443/x", true},
        {"http://127.0.0.1:8080/update/mwu.htm", true},
        {"http://127.10.0.3/x", true},
        {"http://localhost/x", true},
        {"http://[::1]:99/x", true},
        {"http://matchwright.github.io/update/mwu.htm", false},
        {"http://127.0.0.1.example.org/x", false},
        {"http://128.0.0.1/x", false},
        {"ftp://matchwright.org/mwu.htm", false},
        {"file:///etc/passwd", false},
        {"matchwright.org/update/mwu.htm", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkUpdateAddress(QString::fromLatin1(c.address)).has_value(), c.accepted)
            << c.address;
    // siteAddress keeps the scheme, host and port of the update address and replaces its whole
    // path.
    EXPECT_EQ(siteAddress(QUrl(u"https://example.org:8443/update/mwu.htm"_s), u"/setup/download"_s),
              u"https://example.org:8443/setup/download"_s);
}

// Each outcome has its own fixed text, and the DownloadError text leaves out the error detail. The
// panel lists both versions and builds the changelog and download links on the site's host and
// scheme.
TEST(UpdateTexts, ManualCheckAndPanel) {
    const QUrl site(u"https://matchwright.github.io/update/mwu.htm"_s);
    EXPECT_EQ(manualCheckText({UpdateOutcome::Available, u"2.1.0.0"_s, {}}, u"2.0.0.0"_s),
              u"You are using Matchwright version 2.0.0.0\r\nNewer version 2.1.0.0 is available "
              "online \r\nClick the link below to obtain the update"_s);
    EXPECT_EQ(manualCheckText({UpdateOutcome::Ahead, u"2.0.0.0"_s, {}}, u"2.0.0.1"_s),
              u"There is no update available\r\nYou are ahead of the current version!"_s);
    EXPECT_EQ(manualCheckText({UpdateOutcome::Current, u"2.0.0.0"_s, {}}, u"2.0.0.0"_s),
              u"There is no update available\r\nYou have the current version"_s);
    EXPECT_EQ(manualCheckText({UpdateOutcome::DownloadError, {}, u"timeout"_s}, u"2.0.0.0"_s),
              u"The update check did not complete \r\nPlease check your internet connection"_s);
    EXPECT_EQ(updatePanelText(u"2.0.0.0"_s, u"2.1.0.0"_s, site),
              u"An update to Matchwright is available.\r\nYour version: 2.0.0.0\r\n"
              "Latest version: 2.1.0.0\r\nCtrl-click the links below for further details.\r\n"
              "Changelog:\r\nhttps://matchwright.github.io/setup/changelog\r\n"
              "Download:\r\nhttps://matchwright.github.io/setup/download"_s);
}
