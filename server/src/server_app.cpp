#include "server/src/server_app.hpp"

#include "server/src/handler_tables.hpp"
#include "server/src/log.hpp"
#include "server/src/store/pg_store.hpp"
#include "server/src/store/schema.hpp"
#include "server/src/store/sqlite_store.hpp"

#include <sys/stat.h>

#include <filesystem>

namespace kw::server {
namespace fs = std::filesystem;

ServerApp::ServerApp(ServerConfig config) : config_(std::move(config)) {}

ServerApp::~ServerApp() {
    shutdown();
}

std::uint16_t ServerApp::start() {
    const int connections = config_.workers + 1;
    if (config_.database == "postgres") {
        store_ = std::make_unique<db::PgStore>(config_.postgres, config_.dbPassword.reveal(),
                                               connections);
    } else {
        std::error_code ec;
        const bool created = fs::create_directories(config_.dataDir, ec);
        if (ec) throw ConfigError("data folder " + config_.dataDir + ": " + ec.message());
        // A folder made here holds player data: only this user may enter it.
        if (created) ::chmod(config_.dataDir.c_str(), 0700);
        store_ = std::make_unique<db::SqliteStore>(config_.sqlitePath(), connections,
                                                   config_.sqliteBusyTimeoutMs);
    }
    const int version = db::migrate(*store_);
    Log::info("store ready", {{"store", store_->describe()}, {"schema", version}});

    if (!keywords_.load(config_.keywordsFile))
        throw ConfigError("keyword list " + config_.keywordsFile + " could not be loaded");

    try {
        catalogue_ = DirectoryCatalogueLoader(config_.contentDir).load();
        Log::info("content loaded", {{"content", config_.contentDir},
                                     {"categories", catalogue_->mainCategories.size()},
                                     {"stages", catalogue_->stages.size()}});
    } catch (const ContentError& e) {
        if (!config_.dev) throw;
        Log::warn("content not loaded; serving an empty catalogue", {{"error", e.what()}});
    }

    pictures_ = std::make_unique<StaticFiles>(fs::path(config_.contentDir) / "pictures",
                                              config_.pictureMaxAgeSeconds);
    pool_ = std::make_unique<WorkerPool>(config_.workers);
    auto catalogue = [this] {
        std::lock_guard lock(catalogueMutex_);
        return catalogue_;
    };
    auto publicBase = [this] {
        std::lock_guard lock(catalogueMutex_);
        return publicBase_;
    };
    if (config_.dev) {
        idp_ = std::make_unique<DevIdentityProvider>();
        devIdpRoutes_ = std::make_unique<DevIdpRoutes>(
            *idp_, (fs::path(config_.contentDir) / "pictures").string(), catalogue);
    } else {
        Log::warn("no identity provider: social and game-platform sign-ins are refused");
    }
    routes_ = std::make_unique<HttpRoutes>(keywords_, *pictures_, metrics_, *store_, *pool_,
                                           devIdpRoutes_.get());
    context_ = std::make_unique<ServerContext>(
        ServerContext{config_, *store_, keywords_, metrics_, catalogue, publicBase, idp_.get()});
    dispatcher_ = std::make_unique<Dispatcher>(*context_, *pool_);
    addHandlers(*dispatcher_);

    sio::ServerOptions options;
    options.bind = config_.bind;
    options.port = config_.port;
    transport_ = std::make_unique<sio::Server>(options);
    transport_->of("/").onConnection(
        [this](std::shared_ptr<sio::Socket> socket) { onSocket(socket); });
    transport_->setHttpHandler(
        [this](const sio::HttpRequest& in, std::function<void(sio::HttpResponse)> respond) {
            HttpRequest request{in.method,  in.target, in.path,         in.query,
                                in.headers, in.body,   in.remoteAddress};
            auto send = [respond](HttpResponse response) {
                respond(sio::HttpResponse{response.status, std::move(response.headers),
                                          std::move(response.body)});
            };
            routes_->handle(request, send);
        });
    {
        // Known before start when the port is fixed; completed below for port 0.
        std::lock_guard lock(catalogueMutex_);
        publicBase_ = config_.publicUrl;
    }
    const std::uint16_t port = transport_->start();
    if (config_.publicUrl.empty()) {
        const std::string host = config_.bind == "0.0.0.0" || config_.bind == "::" ? "127.0.0.1"
                                 : config_.bind.find(':') != std::string::npos
                                     ? "[" + config_.bind + "]"
                                     : config_.bind;
        std::lock_guard lock(catalogueMutex_);
        publicBase_ = "http://" + host + ":" + std::to_string(port);
    }
    Log::info("listening", {{"bind", config_.bind}, {"port", port}, {"dev", config_.dev}});
    return port;
}

void ServerApp::onSocket(const std::shared_ptr<sio::Socket>& socket) {
    std::weak_ptr<sio::Socket> weak = socket;
    auto session = std::make_shared<Session>(
        socket->id(), socket->remoteAddress(),
        [weak](const std::string& event, const nlohmann::json& args) {
            if (auto s = weak.lock()) s->emit(event, args);
        },
        TokenBucket(config_.rateBurst, config_.ratePerSecond, TokenBucket::Clock::now()));
    metrics_.connectionOpened();
    Log::info("connected", {{"session", session->id()}, {"remote", session->remoteAddress()}});
    socket->onAny([this, session](const std::string& event, const sio::Json& args, sio::Ack) {
        dispatcher_->onEvent(session, event, args);
    });
    socket->onDisconnect([this, session](const std::string& reason) {
        session->markClosed();
        metrics_.connectionClosed();
        nlohmann::json fields = {{"session", session->id()}, {"reason", reason}};
        if (auto account = session->account()) fields["account"] = *account;
        Log::info("disconnected", std::move(fields));
    });
}

void ServerApp::reload() {
    keywords_.reload();
}

void ServerApp::shutdown() {
    if (stopped_) return;
    stopped_ = true;
    if (!transport_) return;
    Log::info("draining", {{"in_flight", dispatcher_->inFlight()}});
    routes_->setDraining(true);
    const bool drained = dispatcher_->drain(std::chrono::milliseconds(config_.drainTimeoutMs));
    if (!drained) Log::warn("drain timed out", {{"in_flight", dispatcher_->inFlight()}});
    transport_->stop();
    pool_->stop();
    Log::info("stopped");
}

}  // namespace kw::server
