#pragma once
#include <QObject>
#include <memory>

#include "desktop/src/platform/FrameQueue.hpp"
#include "desktop/src/platform/ImageCache.hpp"
#include "game/platform/HttpClient.hpp"

class QNetworkAccessManager;
class QNetworkReply;

namespace kw::desktop {

// HTTP GETs through Qt's network stack (TLS peers verified against the system store).
// Requests run asynchronously; pictures are decoded on a worker thread; every completion
// is handed to the frame loop.
class QtHttpClient : public platform::HttpClient {
  public:
    QtHttpClient(FrameQueue& queue, ImageCache& images, const class Reachability& reachability);
    ~QtHttpClient() override;

    void get(const std::string& url, std::function<void(platform::HttpResult)> done) override;
    void getImage(const std::string& url,
                  std::function<void(std::optional<platform::Image>)> done) override;

  private:
    QNetworkReply* start(const std::string& url, std::string* error);

    FrameQueue& queue_;
    ImageCache& images_;
    const class Reachability& reachability_;
    std::unique_ptr<QNetworkAccessManager> manager_;
};

}  // namespace kw::desktop
