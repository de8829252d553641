#pragma once

#include "core/update/ProductInfo.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <expected>
#include <functional>

class QNetworkAccessManager;
class QTimer;

namespace mw::gui {

// Downloads the product-information page for the update check. Only addresses that the update
// rules accept are read (https, or http to a loopback address), redirects included; the whole
// download must end within the time-out and stay within the size cap.
class UpdateFetcher : public QObject {
    Q_OBJECT
public:
    struct Limits {
        int timeoutMs = 10'000;
        qint64 maxBytes = update::kMaxProductInfoBytes;
    };
    using Done = std::function<void(const std::expected<QByteArray, QString>& page)>;

    explicit UpdateFetcher(QObject* parent = nullptr);
    ~UpdateFetcher() override;

    // Starts reading `address`; `done` runs once on this thread with the page or the reason
    // there is none, unless the fetcher is destroyed or started again first (a running
    // download is then dropped without a call).
    void fetch(const QString& address, const Limits& limits, Done done);
    bool busy() const { return reply_ != nullptr; }

private:
    void onReadyRead();
    void onFinished();
    void finish(const std::expected<QByteArray, QString>& page);
    void drop();

    QNetworkAccessManager* manager_;
    QTimer* deadline_;
    QPointer<QNetworkReply> reply_;
    QByteArray data_;
    Limits limits_;
    Done done_;
};

} // namespace mw::gui
