/*
 * Downloads one page at a time for the update check. `fetch` drops any running download, stores
 * the limits and callback, and starts a GET whose redirects go ahead only after each target passes
 * the same address check; a single-shot timer bounds the whole download. Data collects in `data_`,
 * read at most one byte past the cap. Every outcome (bad address, refused redirect, time-out, size
 * cap, network or status error, or success) goes through `finish`, which drops the reply first and
 * then runs the stored callback once.
 */
#include "gui/settings/UpdateFetcher.h"

#include "core/update/UpdateCheck.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kMaxRedirects = 5;
}

UpdateFetcher::UpdateFetcher(QObject* parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this)), deadline_(new QTimer(this)) {
    deadline_->setSingleShot(true);
    connect(deadline_, &QTimer::timeout, this, [this] {
        // Shown in seconds, e.g. 10000 ms gives 10 and 2500 ms gives 2.5.
        finish(std::unexpected(u"No answer within %1 seconds"_s.arg(limits_.timeoutMs / 1000.0)));
    });
}

UpdateFetcher::~UpdateFetcher() {
    drop();
}

void UpdateFetcher::fetch(const QString& address, const Limits& limits, Done done) {
    drop();
    limits_ = limits;
    done_ = std::move(done);
    data_.clear();
    const auto url = update::checkUpdateAddress(address);
    if (!url) {
        // Reported from the event loop like every other outcome.
        QTimer::singleShot(0, this,
                           [this, error = url.error()] { finish(std::unexpected(error)); });
        return;
    }
    QNetworkRequest request(*url);
    // With this policy each redirect waits until `redirectAllowed` is emitted, which the
    // `redirected` handler does only for an accepted target.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setRawHeader("Accept", "text/html, text/plain");
    reply_ = manager_->get(request);
    connect(reply_, &QNetworkReply::redirected, this, [this](const QUrl& target) {
        if (update::checkUpdateAddress(target.toString()))
            Q_EMIT reply_->redirectAllowed();
        else
            finish(std::unexpected(u"Redirected to an address that is not accepted: "_s +
                                   target.toString().left(200)));
    });
    connect(reply_, &QNetworkReply::readyRead, this, &UpdateFetcher::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &UpdateFetcher::onFinished);
    deadline_->start(limits_.timeoutMs);
}

void UpdateFetcher::onReadyRead() {
    if (!reply_)
        return;
    // Reads only up to maxBytes + 1 bytes in all, e.g. with a cap of 100 and 90 stored it reads at
    // most 11; one byte over is enough to detect an oversized answer without reading the rest.
    data_ += reply_->read(limits_.maxBytes + 1 - data_.size());
    if (data_.size() > limits_.maxBytes)
        finish(std::unexpected(u"The answer is larger than %1 bytes"_s.arg(limits_.maxBytes)));
}

void UpdateFetcher::onFinished() {
    if (!reply_)
        return;
    if (reply_->error() != QNetworkReply::NoError) {
        finish(std::unexpected(reply_->errorString()));
        return;
    }
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply without an HTTP status reads as 0 and passes; any other status outside 200–299
    // fails.
    if (status != 0 && (status < 200 || status > 299)) {
        finish(std::unexpected(u"The server answered with status %1"_s.arg(status)));
        return;
    }
    // Takes what is still buffered; that read can hit the size cap and finish, clearing `reply_`,
    // hence the test before delivering the data.
    onReadyRead();
    if (reply_)
        finish(data_);
}

void UpdateFetcher::drop() {
    deadline_->stop();
    // `reply_` is cleared and the reply disconnected before `abort`, so the abort's `finished`
    // signal reaches no handler here.
    if (QNetworkReply* reply = reply_.data()) {
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void UpdateFetcher::finish(const std::expected<QByteArray, QString>& page) {
    drop();
    // The callback is moved out before it runs, so a callback that calls `fetch` again keeps the
    // `done_` it installs.
    Done done = std::move(done_);
    done_ = nullptr;
    if (done)
        done(page);
}

} // namespace mw::gui
