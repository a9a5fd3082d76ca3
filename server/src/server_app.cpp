#include "server/src/server_app.hpp"

#include "server/src/handler_tables.hpp"
#include "server/src/host_limits.hpp"
#include "server/src/log.hpp"
#include "server/src/store/pg_store.hpp"
#include "server/src/store/schema.hpp"
#include "server/src/store/sqlite_store.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <thread>

namespace kw::server {
namespace fs = std::filesystem;

std::unique_ptr<db::Store> openStore(const ServerConfig& config, int connections) {
    if (config.database == "postgres")
        return std::make_unique<db::PgStore>(config.postgres, config.dbPassword.reveal(),
                                             connections);
    std::error_code ec;
    const bool created = fs::create_directories(config.dataDir, ec);
    if (ec) throw ConfigError("data folder " + config.dataDir + ": " + ec.message());
    // A folder made here holds player data: only this user may enter it.
    if (created) ::chmod(config.dataDir.c_str(), 0700);
    return std::make_unique<db::SqliteStore>(config.sqlitePath(), connections,
                                             config.sqliteBusyTimeoutMs);
}

namespace {

// The clients' question clock, from the keyword list (30 s when it does not read).
double questionSeconds(const KeywordList& keywords) {
    try {
        for (const auto& pair : KeywordList::parse(*keywords.body()))
            if (pair.keyword == "RoundQuestionTimeLimit") {
                const int value = std::stoi(pair.value);
                if (value > 0 && value <= 600) return value;
            }
    } catch (const std::exception&) {
    }
    return 30;
}

}  // namespace

ServerApp::ServerApp(ServerConfig config) : config_(std::move(config)) {}

ServerApp::~ServerApp() {
    shutdown();
}

void ServerApp::openStore() {
    // Each worker holds one connection, the health probe the spare one, and the mail outbox's
    // sender one more.
    const int connections = config_.workers + 2;
    auto observe = [this](db::Store& store) {
        store.setErrorObserver([this](const db::DbError& e) {
            metrics_.storeError(std::string(db::errorKindName(e.kind)));
        });
    };
    if (config_.database != "postgres") {
        std::error_code ec;
        fs::create_directories(config_.dataDir, ec);
        if (ec) throw ConfigError("data folder " + config_.dataDir + ": " + ec.message());
        // The folder and the database hold player data: only this user may read them, also
        // when they were made before with wider permissions.
        const std::string db = config_.sqlitePath();
        makeOwnerOnly(config_.dataDir, {});
        store_ = std::make_unique<db::SqliteStore>(db, connections, config_.sqliteBusyTimeoutMs);
        makeOwnerOnly(config_.dataDir, {db, db + "-journal", db + "-wal", db + "-shm"});
        observe(*store_);
        const int version = db::migrate(*store_);
        Log::info("store ready", {{"store", store_->describe()}, {"schema", version}});
        return;
    }
    // PostgreSQL may start after this server (a host booting, a database restarting): wait for
    // it, trying again with a growing delay, and say so at each try.
    const db::PgTimeouts timeouts{std::chrono::milliseconds(config_.dbStatementTimeoutMs),
                                  std::chrono::milliseconds(config_.dbConnectTimeoutMs)};
    const auto started = std::chrono::steady_clock::now();
    std::chrono::milliseconds delay(250);
    for (int attempt = 1;; ++attempt) {
        try {
            auto store = std::make_unique<db::PgStore>(
                config_.postgres, config_.dbPassword.reveal(), connections, timeouts);
            observe(*store);
            const int version = db::migrate(*store);
            store_ = std::move(store);
            Log::info("store ready",
                      {{"store", store_->describe()}, {"schema", version}, {"attempt", attempt}});
            return;
        } catch (const db::DbError& e) {
            if (e.kind != db::DbError::Kind::connection && e.kind != db::DbError::Kind::timeout)
                throw;
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - started);
            if (config_.dbStartupWaitMs > 0 &&
                waited + delay > std::chrono::milliseconds(config_.dbStartupWaitMs)) {
                Log::error(
                    "database not reached",
                    {{"attempt", attempt}, {"waited_ms", waited.count()}, {"error", e.what()}});
                throw;
            }
            Log::warn("waiting for the database",
                      {{"attempt", attempt}, {"error", e.what()}, {"retry_in_ms", delay.count()}});
            const bool goOn =
                startupWait_ ? startupWait_(delay) : (std::this_thread::sleep_for(delay), true);
            if (!goOn) throw StartCancelled("stopped while waiting for the database");
            delay = std::min<std::chrono::milliseconds>(delay * 2, std::chrono::seconds(30));
        }
    }
}

sio::ServerOptions ServerApp::transportOptions() const {
    using std::chrono::milliseconds;
    const auto& t = config_.transport;
    sio::ServerOptions options;
    options.bind = config_.bind;
    options.port = config_.port;
    options.maxPayload = t.maxPayloadBytes;
    options.maxHeaderBytes = t.maxHeaderBytes;
    options.requestTimeout = milliseconds(t.requestTimeoutMs);
    options.maxAttachments = t.maxAttachments;
    options.attachmentTimeout = milliseconds(t.attachmentTimeoutMs);
    options.maxQueuedBytes = t.maxQueuedBytes;
    options.maxSessions = t.maxSessions;
    options.maxSessionsPerAddress = t.maxSessionsPerAddress;
    options.maxHandshakeBytes = t.maxHandshakeBytes;
    options.maxBufferedBytes = t.maxBufferedBytes;
    options.pingInterval = milliseconds(t.pingIntervalMs);
    options.pingTimeout = milliseconds(t.pingTimeoutMs);
    options.connectTimeout = milliseconds(t.connectTimeoutMs);
    options.upgradeTimeout = milliseconds(t.upgradeTimeoutMs);
    options.threads = t.threads;
    return options;
}

std::uint16_t ServerApp::start() {
    // Every connection is a file: the limit a shell or a service manager leaves is often
    // 1,024, which a thousand idle sockets reach.
    raiseFileLimit(config_.transport.maxSessions);
    openStore();
    health_ =
        std::make_unique<StoreHealth>(*store_, std::chrono::milliseconds(config_.healthTimeoutMs));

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
    partners_.load(config_.partnersFile);
    partnerPictures_ =
        std::make_unique<StaticFiles>(config_.partnerPictures, config_.pictureMaxAgeSeconds);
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
    } else if (config_.identity.configured()) {
        providerVerifier_ =
            std::make_unique<ProviderIdentityVerifier>(config_.identity, config_.idpClientSecret);
        Log::info("identity provider", {{"issuer", config_.identity.issuer},
                                        {"keys", config_.identity.jwksUrl},
                                        {"inspection", config_.identity.introspectionUrl}});
    } else {
        Log::warn("no identity provider: social and game-platform sign-ins are refused");
    }
    routes_ = std::make_unique<HttpRoutes>(keywords_, *pictures_, metrics_, *health_,
                                           devIdpRoutes_.get(), partnerPictures_.get());
    MatchSettings match;
    match.waitSeconds = config_.matchWaitSeconds;
    match.questions = config_.matchQuestions;
    match.reconnectGraceSeconds = config_.matchGraceSeconds;
    match.minQuestionSeconds = config_.matchMinQuestionSeconds;
    match.questionSeconds = questionSeconds(keywords_);
    match_ = std::make_unique<MatchService>(
        match, catalogue, publicBase,
        [this](const std::string& account, std::int64_t coin, const std::string& requestId) {
            return payMatch(*store_, account, coin, requestId);
        });
    if (config_.database == "postgres") {
        matchNetwork_ = std::make_unique<PgMatchNetwork>(*store_, config_.postgres,
                                                         config_.dbPassword.reveal());
        match_->setNetwork(matchNetwork_.get());
        matchNetwork_->start([this](const nlohmann::json& mail) {
            match_->onMail(mail, MatchService::Clock::now());
        });
        Log::info("match network", {{"node", matchNetwork_->node()}});
    }
    matchClock_ = std::thread([this] {
        std::unique_lock lock(clockMutex_);
        while (!clockStopping_) {
            clockStop_.wait_for(lock, std::chrono::milliseconds(100));
            if (clockStopping_) break;
            lock.unlock();
            try {
                match_->tick(MatchService::Clock::now());
            } catch (const std::exception& e) {
                Log::error("match clock failed", {{"error", e.what()}});
            }
            lock.lock();
        }
    });
    if (config_.smtpHost.empty()) {
        Log::warn("no SMTP host: cash-withdrawal requests wait in the mail outbox");
    } else {
        outbox_ = std::make_unique<OutboxWorker>(*store_, config_);
        outbox_->start();
        Log::info("mail outbox sending",
                  {{"smtp_host", config_.smtpHost}, {"smtp_port", config_.smtpPort}});
    }
    std::function<void()> mailQueued = [this] {
        if (outbox_) outbox_->wake();
    };
    context_ = std::make_unique<ServerContext>(ServerContext{
        config_, *store_, keywords_, metrics_, catalogue, publicBase,
        idp_ ? static_cast<const IdentityVerifier*>(idp_.get()) : providerVerifier_.get(), clock_,
        &partners_, mailQueued, match_.get(), [this](const std::shared_ptr<Session>& session) {
            if (auto account = session->account())
                match_->attach(*account, session, MatchService::Clock::now());
        }});
    dispatcher_ = std::make_unique<Dispatcher>(*context_, *pool_);
    addHandlers(*dispatcher_);

    const sio::ServerOptions options = transportOptions();
    transport_ = std::make_unique<sio::Server>(options);
    // Every refusal is counted by the transport (and shown in /metrics); the first of each
    // reason, and then one line per reason and interval, is logged.
    transport_->onRefusal([this](sio::Refusal reason, const std::string& remote) {
        refusalLog_.refused(sio::refusalName(reason), remote);
    });
    metrics_.setTransportSource([this, options] {
        Metrics::TransportFigures figures;
        figures.maxSessions = options.maxSessions;
        figures.maxBufferedBytes = options.maxBufferedBytes;
        if (!transport_) return figures;
        const sio::TransportStats stats = transport_->transportStats();
        for (std::size_t i = 0; i < sio::kRefusalCount; ++i)
            figures.refusals.emplace_back(
                std::string(sio::refusalName(static_cast<sio::Refusal>(i))), stats.refusals[i]);
        figures.sessions = stats.sessions;
        figures.bufferedBytes = stats.bufferedBytes;
        return figures;
    });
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
        match_->detach(*session, MatchService::Clock::now());
        metrics_.connectionClosed();
        nlohmann::json fields = {{"session", session->id()}, {"reason", reason}};
        if (auto account = session->account()) fields["account"] = *account;
        Log::info("disconnected", std::move(fields));
    });
}

void ServerApp::reload() {
    keywords_.reload();
    partners_.reload();
}

void ServerApp::shutdown() {
    if (stopped_) return;
    stopped_ = true;
    {
        std::lock_guard lock(clockMutex_);
        clockStopping_ = true;
    }
    clockStop_.notify_all();
    if (matchClock_.joinable()) matchClock_.join();
    if (matchNetwork_) matchNetwork_->stop();
    if (!transport_) {
        if (outbox_) outbox_->stop();
        return;
    }
    Log::info("draining", {{"in_flight", dispatcher_->inFlight()}});
    routes_->setDraining(true);
    const bool drained = dispatcher_->drain(std::chrono::milliseconds(config_.drainTimeoutMs));
    if (!drained) Log::warn("drain timed out", {{"in_flight", dispatcher_->inFlight()}});
    // No health answer may reach the transport once it stops.
    health_->stop();
    transport_->stop();
    pool_->stop();
    if (outbox_) outbox_->stop();
    Log::info("stopped");
}

}  // namespace kw::server
