/*
 * Checks link detection in text: findLinks reports each address with its start, length and the URL
 * it opens, linkAt finds the link under a position, and the UTF-8 offset helpers convert between
 * string indices and byte offsets.
 */
#include "core/workspace/LinkFinder.h"
#include "core/workspace/Utf8Offsets.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using mw::workspace::findLinks;

TEST(LinkFinder, FindsTheAddressKindsAndTheUrlEachOpens) {
    struct Case {
        QString text;
        QStringList found; // the address as written
        QStringList urls;
    };
    const Case cases[] = {
        {u"see https://espanso.org/docs/matches/ for more"_s,
         {u"https://espanso.org/docs/matches/"_s},
         {u"https://espanso.org/docs/matches/"_s}},
        {u"replace: \"http://a.example/x?q=1&r=2#top\""_s,
         {u"http://a.example/x?q=1&r=2#top"_s},
         {u"http://a.example/x?q=1&r=2#top"_s}},
        {u"FTP://files.example.org/pub."_s,
         {u"FTP://files.example.org/pub"_s},
         {u"ftp://files.example.org/pub"_s}},
        {u"(www.example.com/path), then"_s,
         {u"www.example.com/path"_s},
         {u"http://www.example.com/path"_s}},
        {u"wiki: https://en.wikipedia.org/wiki/Foo_(bar)."_s,
         {u"https://en.wikipedia.org/wiki/Foo_(bar)"_s},
         {u"https://en.wikipedia.org/wiki/Foo_(bar)"_s}},
        {u"mail mailto:me@example.com or you.there+x@mail.example.co.uk!"_s,
         {u"mailto:me@example.com"_s, u"you.there+x@mail.example.co.uk"_s},
         {u"mailto:me@example.com"_s, u"mailto:you.there+x@mail.example.co.uk"_s}},
        {u"http://user@host.example/ is one address"_s,
         {u"http://user@host.example/"_s},
         {u"http://user@host.example/"_s}},
    };
    for (const Case& c : cases) {
        QStringList found;
        QStringList urls;
        for (const auto& link : findLinks(c.text)) {
            found.append(c.text.mid(link.start, link.length));
            urls.append(link.url.toString(QUrl::FullyEncoded));
        }
        EXPECT_EQ(found, c.found) << c.text.toStdString();
        EXPECT_EQ(urls, c.urls) << c.text.toStdString();
    }
}

TEST(LinkFinder, OpensNothingButWebFtpAndMail) {
    // None of these yields a link: schemes other than web, ftp and mail, and near misses of www
    // and mail addresses.
    for (const QString& text :
         {u"file:///etc/passwd"_s, u"javascript:alert(1)"_s, u"smb://server/share"_s,
          u"awww.example.com"_s, u"www.localhost"_s, u"http://"_s, u"user@localhost"_s,
          u"data:text/html,<b>x</b>"_s, u"trigger: \":www\""_s, u"{{date}}@x"_s})
        EXPECT_TRUE(findLinks(text).empty()) << text.toStdString();
}

TEST(LinkFinder, LinkAtCoversTheWholeAddress) {
    const QString text = u"a www.x.org b"_s;
    EXPECT_FALSE(mw::workspace::linkAt(text, 0).has_value());
    EXPECT_TRUE(mw::workspace::linkAt(text, 2).has_value());
    EXPECT_TRUE(mw::workspace::linkAt(text, 11).has_value());
    EXPECT_FALSE(mw::workspace::linkAt(text, 12).has_value());
}

TEST(Utf8Offsets, ConvertBetweenStringIndicesAndBytes) {
    // Each listed index is a character boundary paired with its byte offset; index 5, after the
    // emoji's two units, is byte 1 + 2 + 3 + 4 = 10.
    const QString text = u"aé€😀b"_s; // 1, 2, 3 and 4 bytes; the emoji takes two units
    const qsizetype indices[] = {0, 1, 2, 3, 5, 6};
    const qsizetype bytes[] = {0, 1, 3, 6, 10, 11};
    for (std::size_t i = 0; i < std::size(indices); ++i) {
        EXPECT_EQ(mw::workspace::utf8OffsetOf(text, indices[i]), bytes[i]);
        EXPECT_EQ(mw::workspace::indexOfUtf8Offset(text, bytes[i]), indices[i]);
    }
    // A byte offset inside a character maps to that character's start, and an index past the end
    // gives the total of 11 bytes.
    EXPECT_EQ(mw::workspace::indexOfUtf8Offset(text, 8), 3); // inside the emoji
    EXPECT_EQ(mw::workspace::utf8OffsetOf(text, 99), 11);
}
