#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <map>

#include "desktop/src/platform/QtHttpClient.hpp"
#include "desktop/src/platform/Reachability.hpp"

namespace kw::desktop {
namespace {

// A loopback HTTP server answering fixed bodies by path (404 for others), one request per
// connection.
class TinyHttpServer {
  public:
    struct Answer {
        int status;
        QByteArray body;
    };
    std::map<QByteArray, Answer> answers;

    TinyHttpServer() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    buffer_[socket] += socket->readAll();
                    const QByteArray& request = buffer_[socket];
                    if (!request.contains("\r\n\r\n")) return;
                    const QByteArray path = request.split(' ').value(1);
                    auto it = answers.find(path);
                    const Answer answer = it == answers.end() ? Answer{404, "missing"} : it->second;
                    socket->write(
                        "HTTP/1.1 " + QByteArray::number(answer.status) +
                        " X\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                        "\r\nConnection: close\r\n\r\n" + answer.body);
                    socket->disconnectFromHost();
                    buffer_.erase(socket);
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }

  private:
    QTcpServer server_;
    std::map<QTcpSocket*, QByteArray> buffer_;
};

// Runs the event loop and the frame queue until `done` or a generous time-out.
bool waitFor(FrameQueue& queue, const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        queue.events().drain();
    }
    return done();
}

QByteArray pngOf(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class Http : public ::testing::Test {
  protected:
    FrameQueue queue;
    ImageCache images;
    Reachability online{false};
    TinyHttpServer server;
};

TEST_F(Http, AnswersArriveOnTheFrameLoopWithTheirStatus) {
    server.answers["/v1/keyword/list"] = {200, R"({"list":[]})"};
    QtHttpClient http(queue, images, online);
    std::optional<platform::HttpResult> ok, missing;
    http.get(server.url("/v1/keyword/list"), [&](platform::HttpResult r) { ok = r; });
    http.get(server.url("/nothing"), [&](platform::HttpResult r) { missing = r; });
    EXPECT_FALSE(ok.has_value());  // never inside the call
    ASSERT_TRUE(waitFor(queue, [&] { return ok && missing; }));
    EXPECT_TRUE(ok->ok());
    EXPECT_EQ(ok->body, R"({"list":[]})");
    // An error status is an answer, not a network failure.
    EXPECT_FALSE(missing->ok());
    EXPECT_EQ(missing->status, 404);
    EXPECT_TRUE(missing->error.empty());
}

TEST_F(Http, FailuresAreReportedNotThrown) {
    QtHttpClient http(queue, images, online);
    Reachability offline(true);
    QtHttpClient cut(queue, images, offline);
    std::vector<platform::HttpResult> results;
    auto keep = [&](platform::HttpResult r) { results.push_back(r); };
    http.get("http://127.0.0.1:1/refused", keep);
    http.get("ftp://127.0.0.1/file", keep);
    http.get("not a url", keep);
    cut.get(server.url("/v1/keyword/list"), keep);
    ASSERT_TRUE(waitFor(queue, [&] { return results.size() == 4; }));
    for (const auto& r : results) {
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST_F(Http, PicturesAreDecodedIntoTheCache) {
    server.answers["/ring.png"] = {200, pngOf(24, 16)};
    server.answers["/broken.png"] = {200, "this is no picture"};
    server.answers["/gone.png"] = {500, pngOf(2, 2)};
    QtHttpClient http(queue, images, online);
    std::map<std::string, std::optional<platform::Image>> got;
    for (const char* path : {"/ring.png", "/broken.png", "/gone.png"})
        http.getImage(server.url(path),
                      [&got, path](std::optional<platform::Image> image) { got[path] = image; });
    ASSERT_TRUE(waitFor(queue, [&] { return got.size() == 3; }));
    ASSERT_TRUE(got["/ring.png"].has_value());
    EXPECT_EQ(got["/ring.png"]->width, 24);
    EXPECT_EQ(got["/ring.png"]->height, 16);
    EXPECT_EQ(images.get(got["/ring.png"]->source).size(), QSize(24, 16));
    EXPECT_FALSE(got["/broken.png"].has_value());
    EXPECT_FALSE(got["/gone.png"].has_value());
}

}  // namespace
}  // namespace kw::desktop
