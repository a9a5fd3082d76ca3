/*
 * Checks and starts each request in start(), then turns the finished reply into a result posted to
 * the frame queue. get() hands over the status and body, while getImage() accepts only a 2xx
 * answer, decodes it on the global thread pool and stores it in the image cache. The game receives
 * a key and the dimensions, not the pixels. Requests refused before they start report through the
 * same queue.
 */
#include "desktop/src/platform/QtHttpClient.hpp"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThreadPool>
#include <QUrl>

#include "desktop/src/platform/Reachability.hpp"

namespace kw::desktop {

namespace {
// A stalled transfer gives up after this long rather than holding its caller forever.
constexpr int kTransferTimeoutMs = 60000;
// The largest answer accepted (keyword lists and pictures are far smaller).
constexpr qint64 kMaxBody = 32 * 1024 * 1024;
}  // namespace

QtHttpClient::QtHttpClient(FrameQueue& queue, ImageCache& images, const Reachability& reachability)
    : queue_(queue),
      images_(images),
      reachability_(reachability),
      manager_(std::make_unique<QNetworkAccessManager>()) {
    // Redirects are followed except from https to http.
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

// Defined here because unique_ptr needs the complete manager type to delete it.
QtHttpClient::~QtHttpClient() = default;

QNetworkReply* QtHttpClient::start(const std::string& url, std::string* error) {
    if (reachability_.forcedOffline()) {
        *error = "the network is switched off";
        return nullptr;
    }
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() || (address.scheme() != "http" && address.scheme() != "https")) {
        *error = "not an http(s) address: " + url;
        return nullptr;
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply* reply = manager_->get(request);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply](qint64 received, qint64) {
                         // The limit is checked as data arrives, so it also holds when the server
                         // announces no length. An abort still emits finished, so the completion
                         // handler runs.
                         if (received > kMaxBody) reply->abort();
                     });
    return reply;
}

void QtHttpClient::get(const std::string& url, std::function<void(platform::HttpResult)> done) {
    std::string error;
    QNetworkReply* reply = start(url, &error);
    if (!reply) {
        queue_.post([done = std::move(done), error] { done({0, "", error}); });
        return;
    }
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, done = std::move(done)] {
        platform::HttpResult result;
        // Without an HTTP answer the attribute is missing and toInt() gives 0. A 404 thus arrives
        // as status 404 with an empty error, a refused connection as status 0 with an error text.
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll().toStdString();
        // An HTTP error status is an answer, not a network failure.
        if (reply->error() != QNetworkReply::NoError && result.status == 0)
            result.error = reply->errorString().toStdString();
        // The reply is the sender of this signal, so it is deleted later, from the event loop.
        reply->deleteLater();
        queue_.post([done, result = std::move(result)]() mutable { done(std::move(result)); });
    });
}

void QtHttpClient::getImage(const std::string& url,
                            std::function<void(std::optional<platform::Image>)> done) {
    std::string error;
    QNetworkReply* reply = start(url, &error);
    if (!reply) {
        queue_.post([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, done = std::move(done)] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Unlike in get(), an error status counts as failure here, since its body would not be the
        // picture.
        const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
        QByteArray body = ok ? reply->readAll() : QByteArray();
        reply->deleteLater();
        if (!ok) {
            queue_.post([done] { done(std::nullopt); });
            return;
        }
        // Decoding is the slow part; it stays off the frame loop.
        // The queue and the cache outlive the workers (the app waits for them at exit).
        QThreadPool::globalInstance()->start([&queue = queue_, &images = images_, done,
                                              body = std::move(body)] {
            QImage image = QImage::fromData(body);
            if (image.isNull()) {
                queue.post([done] { done(std::nullopt); });
                return;
            }
            // Read before the move below, which leaves the image without its dimensions.
            const int width = image.width(), height = image.height();
            std::string key = images.put(std::move(image));
            queue.post([done, key, width, height] { done(platform::Image{key, width, height}); });
        });
    });
}

}  // namespace kw::desktop
