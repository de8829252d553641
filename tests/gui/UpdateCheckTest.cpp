/*
 * Tests the update check against a local HTTP server: the fetcher's size cap, time-out and
 * redirect rule, the "Check now" button on the settings dialog's update tab, and the automatic
 * check at start with its LastDate bookkeeping. PageServer answers every request in one fixed mode
 * and counts complete requests, so a test can check both the reported text and how many requests
 * reached the server. The GUI tests build a MainWindowHarness from INI text that names the
 * server's address. They open the settings dialog through the miUpdate command, drive it inside
 * whenModal, and read the settings file back to see what was written.
 */
#include "GuiWaits.h"
#include "MainWindowHarness.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "gui/settings/SettingsController.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/settings/UpdateController.h"
#include "gui/settings/UpdateFetcher.h"
#include "gui/settings/UpdatePanel.h"
#include "gui/shell/CommandRegistry.h"
#include "support/Printers.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>
#include <QTimer>

using mw::gui::SettingsDialog;
using mw::test::MainWindowHarness;
using mw::test::waitFor;
using mw::test::whenModal;
using namespace Qt::Literals::StringLiterals;

namespace {

// A web server on 127.0.0.1 for the update check: each request gets the answer of its mode.
class PageServer : public QObject {
public:
    // Endless and Silent have no end of their own, so only the client's size cap or time-out can
    // finish those exchanges.
    enum class Mode {
        Page,     // 200 with the body
        NotFound, // 404
        Endless,  // 200 and a body that never ends
        Silent,   // accepts the connection and never answers
        Redirect  // 302 to the address in the body
    };

    // No port is given, so listen picks a free loopback port, which address() reads back. The loop
    // takes every pending connection, not only the first. Each socket gets its own readyRead
    // handler, which feeds answer().
    explicit PageServer(Mode mode, QByteArray body = {}) : mode_(mode), body_(std::move(body)) {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }
    // The path is fixed and never checked: answer() ignores the request line, so only the port
    // decides which server is asked.
    QString address() const {
        return u"http://127.0.0.1:%1/update/mwu.htm"_s.arg(server_.serverPort());
    }
    int requests() const { return requests_; }

private:
    // Collects request bytes across readyRead calls and answers only once the blank line ending
    // the headers has arrived; the request is never parsed. request_ is one buffer for all
    // connections of this server, so it assumes one request in flight at a time.
    void answer(QTcpSocket* socket) {
        request_ += socket->readAll();
        if (!request_.contains("\r\n\r\n"))
            return;
        // Clearing the buffer first lets the next request start empty. requests_ counts complete
        // requests only, and the tests compare it with 0 or 1.
        request_.clear();
        ++requests_;
        switch (mode_) {
        case Mode::Page:
            // Content-Length and Connection: close give the client a complete reply.
            // disconnectFromHost closes only after the pending bytes are written.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                          QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" +
                          body_);
            socket->disconnectFromHost();
            break;
        case Mode::NotFound:
            socket->write(
                "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            break;
        case Mode::Endless: {
            // There is no Content-Length, so the body could only end at a close that never comes.
            // The body opens with a well-formed version tag, so the fetch fails for its size and
            // not its content.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"
                          "<html><mxVersion>9.9</mxVersion>");
            // Parented to the socket, the timer goes away with it. Every 1 ms it adds 8 KiB, but
            // only while less than 64 KiB waits unsent, so at most about 72 KiB is ever queued
            // when the client stops reading.
            auto* more = new QTimer(socket);
            connect(more, &QTimer::timeout, socket, [socket] {
                if (socket->bytesToWrite() < 64 * 1024)
                    socket->write(QByteArray(8 * 1024, 'x'));
            });
            more->start(1);
            break;
        }
        // The request is counted, but the socket stays open with no reply.
        case Mode::Silent:
            break;
        case Mode::Redirect:
            // In this mode body_ holds the redirect target, not a page.
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + body_ +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            break;
        }
    }

    Mode mode_;
    QByteArray body_;
    QByteArray request_;
    QTcpServer server_;
    int requests_ = 0;
};

// Builds a page in the shape the update check reads: a version in mxVersion and a download address
// in mxDownload. The version is inserted as given, so callers also pass malformed values.
QByteArray versionPage(const char* version) {
    return QByteArray("<!DOCTYPE html><html><body><p>Matchwright</p><mxVersion>") + version +
           "</mxVersion><mxDownload>https://matchwright.github.io/setup/download/</mxDownload>"
           "</body></html>";
}

// The page must contain a QPlainTextEdit named MemoUpdate, because the findChild result is used
// without a check.
QString memoText(QWidget& page) {
    return page.findChild<QPlainTextEdit*>(u"MemoUpdate"_s)->toPlainText();
}

} // namespace

// The download itself: the size cap, the time-out and the redirect rule each end it with their
// own reason, in well under the time-out where they do not wait for it.
TEST(UpdateFetcher, EndsEveryDownloadWithThePageOrTheReason) {
    using Mode = PageServer::Mode;
    PageServer page(Mode::Page, versionPage("2.1"));
    // A 70 KiB body with a Content-Length announcing it, above the 64 KiB cap passed to fetch
    // below.
    PageServer big(Mode::Page, QByteArray(70 * 1024, 'x'));
    PageServer endless(Mode::Endless);
    PageServer silent(Mode::Silent);
    // Sends the client off this machine to a plain http address, which the fetcher must refuse.
    PageServer toRemote(Mode::Redirect, "http://matchwright.github.io/update/mwu.htm");
    PageServer toLocal(Mode::Redirect, page.address().toUtf8());
    struct Case {
        const char* name;
        QString address;
        int timeoutMs;
        const char* expected; // the page's start, or a part of the reason
        bool ok;
    };
    // Reasons are matched as substrings. The cap is 64 * 1024 = 65536 in every case, and the
    // silent case's 300 ms time-out reads as 0.3 seconds.
    const Case cases[] = {
        {"page", page.address(), 5000, "<!DOCTYPE html>", true},
        {"redirect on this machine", toLocal.address(), 5000, "<!DOCTYPE html>", true},
        {"too big", big.address(), 5000, "larger than 65536 bytes", false},
        {"endless", endless.address(), 5000, "larger than 65536 bytes", false},
        {"silent", silent.address(), 300, "No answer within 0.3 seconds", false},
        {"redirect to plain http", toRemote.address(), 5000, "Redirected to an address", false},
        {"refused address", u"ftp://127.0.0.1/x"_s, 5000, "is not an https address", false},
    };
    // One fetcher serves every case in turn, so each case also checks that it is idle once its
    // callback has run.
    mw::gui::UpdateFetcher fetcher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty until the callback runs; the optional tells "no answer yet" apart from an answer
        // that is an error.
        std::optional<std::expected<QByteArray, QString>> result;
        QElapsedTimer clock;
        clock.start();
        // The braces hold {time-out in ms, size cap in bytes}, the same pair that setLimits takes
        // below.
        fetcher.fetch(c.address, {c.timeoutMs, 64 * 1024},
                      [&result](const std::expected<QByteArray, QString>& got) { result = got; });
        // waitFor allows 8 s, but each case must end within 3 s. For the too-big and endless pages
        // this means the cap ends the download as bytes arrive, not the 5 s time-out.
        ASSERT_TRUE(waitFor([&] { return result.has_value(); }, 8000));
        EXPECT_LT(clock.elapsed(), 3000);
        ASSERT_EQ(result->has_value(), c.ok) << (c.ok ? result->error().toStdString() : "");
        if (c.ok)
            EXPECT_TRUE(result->value().startsWith(c.expected));
        else
            EXPECT_TRUE(result->error().contains(QString::fromLatin1(c.expected)))
                << result->error().toStdString();
        EXPECT_FALSE(fetcher.busy());
    }
    // The redirect server was asked exactly once, so the refused redirect was not retried.
    EXPECT_EQ(toRemote.requests(), 1);
}

// "Check now" against every kind of answer; the manual check never touches LastDate.
TEST(UpdateCheck, ManualCheckReportsEachOutcome) {
    using Mode = PageServer::Mode;
    struct Case {
        const char* name;
        const char* running;
        Mode mode;
        QByteArray body;
        const char* latest;
        const char* text;
        bool buttonEnabled;
    };
    // Every kind of failure, from a 404 to a time-out, ends in this one text. The space before the
    // line break is part of it.
    const char* const error =
        "The update check did not complete \nPlease check your internet connection";
    // latest is what LblLatest shows, ?.?.?.? when no version could be read. The numeric case
    // checks that versions compare part by part as numbers: 2.10.0 is newer than 2.9.0, though it
    // sorts before it as text. The button stays off after a version was read and comes back after
    // a failure.
    const Case cases[] = {
        {"newer", "2.0.0.0", Mode::Page, versionPage("2.1.0.0"), "2.1.0.0",
         "You are using Matchwright version 2.0.0.0\nNewer version 2.1.0.0 is available online "
         "\nClick the link below to obtain the update",
         false},
        {"numeric", "2.9.0", Mode::Page, versionPage("2.10.0"), "2.10.0",
         "You are using Matchwright version 2.9.0\nNewer version 2.10.0 is available online "
         "\nClick the link below to obtain the update",
         false},
        {"current", "2.0.0.0", Mode::Page, versionPage("2.0.0.0"), "2.0.0.0",
         "There is no update available\nYou have the current version", false},
        {"ahead", "2.0.0.1", Mode::Page, versionPage("2.0.0.0"), "2.0.0.0",
         "There is no update available\nYou are ahead of the current version!", false},
        {"not found", "2.0.0.0", Mode::NotFound, {}, "?.?.?.?", error, true},
        {"malformed", "2.0.0.0", Mode::Page, versionPage("2.1.x"), "?.?.?.?", error, true},
        {"no version", "2.0.0.0", Mode::Page, "<html>down for maintenance</html>", "?.?.?.?", error,
         true},
        {"endless", "2.0.0.0", Mode::Endless, {}, "?.?.?.?", error, true},
        {"silent", "2.0.0.0", Mode::Silent, {}, "?.?.?.?", error, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageServer server(c.mode, c.body);
        MainWindowHarness h("[Update]\nAddress=" + server.address().toUtf8() + "\n");
        mw::gui::UpdateController& updates = h.window->settingsController().updates();
        updates.setRunningVersion(QString::fromLatin1(c.running));
        // A 300 ms time-out and a 64 KiB cap keep the silent and endless cases short.
        updates.setLimits({300, 64 * 1024});
        // Snapshot of the settings file, compared after the dialog closes, to show the manual
        // check writes nothing.
        const QByteArray before = mw::test::readAll(h.settingsPath());
        // The callback is set up here and runs once trigger below has opened the dialog as a modal
        // window.
        whenModal<SettingsDialog>([&](SettingsDialog& dialog) {
            QWidget& page = *dialog.findChild<QWidget*>(u"TabUpdate"_s);
            auto* check = page.findChild<QPushButton*>(u"BtnUpdateMan"_s);
            EXPECT_EQ(page.findChild<QLabel*>(u"LblVersion"_s)->text(),
                      QString::fromLatin1(c.running));
            // Right after the click, before any events run, the memo already shows the checking
            // text and the button is off, so a second click cannot start a second request.
            check->click();
            EXPECT_EQ(memoText(page), u"Checking for update..."_s);
            EXPECT_FALSE(check->isEnabled());
            const QString expected = QString::fromLatin1(c.text);
            // waitFor spins the event loop until the reply has been handled and the memo has its
            // final text.
            EXPECT_TRUE(waitFor([&] { return memoText(page) == expected; }))
                << memoText(page).toStdString();
            EXPECT_EQ(page.findChild<QLabel*>(u"LblLatest"_s)->text(),
                      QString::fromLatin1(c.latest));
            EXPECT_EQ(check->isEnabled(), c.buttonEnabled);
        });
        ASSERT_TRUE(h.trigger(u"miUpdate"_s));
        // Exactly one request shows that only the manual check reached the server.
        EXPECT_EQ(server.requests(), 1);
        EXPECT_EQ(mw::test::readAll(h.settingsPath()), before);
    }
}

// A plain http address off this machine is refused, and the memo shows the general failure text.
TEST(UpdateCheck, OnlyHttpsOrThisMachineIsAsked) {
    MainWindowHarness h("[Update]\nAddress=http://matchwright.github.io/update/mwu.htm\n");
    whenModal<SettingsDialog>([&](SettingsDialog& dialog) {
        QWidget& page = *dialog.findChild<QWidget*>(u"TabUpdate"_s);
        page.findChild<QPushButton*>(u"BtnUpdateMan"_s)->click();
        EXPECT_TRUE(waitFor([&] { return memoText(page).startsWith(u"The update check did"_s); }));
    });
    ASSERT_TRUE(h.trigger(u"miUpdate"_s));
}

namespace {

// Settings with automatic checks every 7 days, the last one `daysAgo` days ago.
QByteArray weeklyChecks(const QString& address, int daysAgo) {
    // dateToText writes the date in the form the settings reader expects, so LastDate is today
    // minus daysAgo. With the 7-day interval, daysAgo 7 makes a check due and 6 does not.
    const mw::settings::IniFile ini;
    return "[Update]\nCheckInterval=7\nLastDate=" +
           ini.dateToText(QDate::currentDate().addDays(-daysAgo)).toUtf8() +
           "\nAddress=" + address.toUtf8() + "\n";
}

// Reopens the file from disk on each call, so it sees what the window has written.
QDate storedLastDate(const MainWindowHarness& h) {
    return mw::settings::IniFile::openOrDefaults(h.settingsPath())
        .readDate(mw::settings::Keys::LastDate);
}

} // namespace

TEST(UpdateCheck, AutomaticCheckAtStartShowsThePanelWhenAnUpdateExists) {
    PageServer server(PageServer::Mode::Page, versionPage("999.0"));
    MainWindowHarness h(weeklyChecks(server.address(), 7));
    mw::gui::UpdatePanel* panel = h.window->settingsController().updates().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(storedLastDate(h), QDate::currentDate()); // moved before the download
    ASSERT_TRUE(waitFor([&] { return panel->isVisible(); }));
    EXPECT_EQ(server.requests(), 1);
    EXPECT_TRUE(
        panel->text().startsWith(u"An update to Matchwright is available.\r\nYour version: "_s));
    EXPECT_TRUE(panel->text().contains(u"\r\nLatest version: 999.0\r\n"_s));
    // The download link must point to the test server's host and port, not to the address given in
    // the page.
    EXPECT_TRUE(panel->text().endsWith(
        u"Download:\r\nhttp://127.0.0.1:%1/setup/download"_s.arg(QUrl(server.address()).port())));
    // While the update panel shows, the find panel is hidden; dismissing the update panel brings
    // it back.
    QWidget* findPanel = h.window->findChild<QWidget*>(u"PnlFind"_s);
    EXPECT_FALSE(findPanel->isVisible());
    EXPECT_EQ(panel->objectName(), u"PnlUp"_s);

    // Coloured by the theme while shown.
    auto* memo = panel->findChild<QTextBrowser*>(u"MemoUp"_s);
    EXPECT_TRUE(memo->styleSheet().contains(u"#FFFFFF"_s));
    ASSERT_TRUE(h.trigger(u"iTheme7"_s)); // Material Dark
    EXPECT_TRUE(memo->styleSheet().contains(u"#2B2B2B"_s));
    EXPECT_TRUE(memo->document()->defaultStyleSheet().contains(u"#A6CAF0"_s));

    // Dismissed, it stays away through theme changes.
    panel->findChild<QPushButton*>(u"BtnUpHide"_s)->click();
    // Hiding also clears the panel's text, and the theme change below must not show it again.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->text(), QString());
    EXPECT_TRUE(findPanel->isVisible());
    ASSERT_TRUE(h.trigger(u"iTheme3"_s));
    EXPECT_FALSE(panel->isVisible());
}

TEST(UpdateCheck, AutomaticCheckKeepsOrRestoresLastDate) {
    struct Case {
        const char* name;
        PageServer::Mode mode;
        QByteArray body;
        int daysAgo;
        int requests;
        int lastDateDaysAgo; // after the check
    };
    // With a 7-day interval, a failed download or a malformed page restores the old LastDate (8
    // and 9 days ago). A page without a newer version moves LastDate to today, 0 days ago. At 6
    // days nothing is due and nothing is requested.
    const Case cases[] = {
        {"failed download", PageServer::Mode::NotFound, {}, 8, 1, 8},
        {"malformed page", PageServer::Mode::Page, versionPage("next"), 9, 1, 9},
        {"no update", PageServer::Mode::Page, versionPage("0.0.1"), 7, 1, 0},
        {"not due", PageServer::Mode::Page, versionPage("999.0"), 6, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageServer server(c.mode, c.body);
        MainWindowHarness h(weeklyChecks(server.address(), c.daysAgo));
        const QDate expected = QDate::currentDate().addDays(-c.lastDateDaysAgo);
        if (c.requests > 0)
            EXPECT_TRUE(waitFor([&] { return server.requests() == c.requests; }));
        EXPECT_TRUE(waitFor([&] { return storedLastDate(h) == expected; }));
        // Give a late answer the chance to change something it should not.
        waitFor([] { return false; }, 100);
        EXPECT_EQ(server.requests(), c.requests);
        EXPECT_EQ(storedLastDate(h), expected);
        // No outcome here shows the update panel.
        EXPECT_FALSE(h.window->settingsController().updates().panel()->isVisible());
        EXPECT_TRUE(h.prompts.questions.empty()); // nothing is shown
    }
}

// With an unparsable LastDate there is one message naming the bad text, no request, and the
// setting stays as it was written.
TEST(UpdateCheck, AnUnreadableLastDateIsReportedAndNothingIsChecked) {
    PageServer server(PageServer::Mode::Page, versionPage("999.0"));
    MainWindowHarness h(
        "[Update]\nCheckInterval=3\nLastDate=someday\nAddress=" + server.address().toUtf8() + "\n");
    ASSERT_EQ(h.prompts.questions.size(), 1u);
    EXPECT_EQ(h.prompts.questions[0].title, u"Update check"_s);
    EXPECT_EQ(h.prompts.questions[0].text, u"'someday' is not a valid date"_s);
    // Waits 100 ms so that a late request would still be counted.
    waitFor([] { return false; }, 100);
    EXPECT_EQ(server.requests(), 0);
    EXPECT_TRUE(h.settingsText().contains(u"LastDate=someday"_s));
}
