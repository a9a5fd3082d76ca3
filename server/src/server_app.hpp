#pragma once
// The running server: configuration, store, keyword list, pictures, metrics, the request
// dispatcher and the sio transport, started and stopped as one.
#include "server/src/catalogue.hpp"
#include "server/src/config.hpp"
#include "server/src/dispatcher.hpp"
#include "server/src/http_routes.hpp"
#include "server/src/identity/provider_identity_verifier.hpp"
#include "server/src/idp/dev_identity_provider.hpp"
#include "server/src/idp/dev_idp_routes.hpp"
#include "server/src/keyword_list.hpp"
#include "server/src/match/match_service.hpp"
#include "server/src/metrics.hpp"
#include "server/src/server_clock.hpp"
#include "server/src/static_files.hpp"
#include "server/src/store/store.hpp"
#include "server/src/store_health.hpp"
#include "server/src/transport_log.hpp"
#include "server/src/wallet/outbox_worker.hpp"
#include "server/src/wallet/partners.hpp"
#include "server/src/worker_pool.hpp"

#include <sio/server.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace kw::server {

// Thrown by start() when the server was told to stop while it waited for its database.
struct StartCancelled : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The store of the configuration (SQLite or PostgreSQL) with `connections` connections, not yet
// migrated.
std::unique_ptr<db::Store> openStore(const ServerConfig& config, int connections);

class ServerApp {
  public:
    explicit ServerApp(ServerConfig config);
    ~ServerApp();

    // How start() waits between tries to reach the database: waits up to the given time and
    // returns false when the server must stop instead (main() watches SIGTERM and SIGINT
    // meanwhile). Without one it sleeps.
    void setStartupWait(std::function<bool(std::chrono::milliseconds)> wait) {
        startupWait_ = std::move(wait);
    }

    // Opens the store, migrates it, loads keywords and content, and starts listening.
    // Returns the bound port.
    std::uint16_t start();
    // Reloads the keyword list document and the partner banner list (SIGHUP).
    void reload();
    // Stops taking requests, lets running ones finish, closes connections (SIGTERM).
    void shutdown();

  private:
    void onSocket(const std::shared_ptr<sio::Socket>& socket);
    // The store of the configuration, migrated; PostgreSQL is waited for with backoff.
    void openStore();
    sio::ServerOptions transportOptions() const;

    ServerConfig config_;
    Metrics metrics_;
    KeywordList keywords_;
    ServerClock clock_;
    RefusalLog refusalLog_;
    std::function<bool(std::chrono::milliseconds)> startupWait_;
    std::unique_ptr<db::Store> store_;
    std::unique_ptr<StoreHealth> health_;
    std::unique_ptr<StaticFiles> pictures_;
    std::unique_ptr<StaticFiles> partnerPictures_;
    PartnerList partners_;
    std::unique_ptr<OutboxWorker> outbox_;
    std::unique_ptr<DevIdpRoutes> devIdpRoutes_;
    std::unique_ptr<HttpRoutes> routes_;
    std::unique_ptr<WorkerPool> pool_;
    std::unique_ptr<DevIdentityProvider> idp_;                    // development servers only
    std::unique_ptr<ProviderIdentityVerifier> providerVerifier_;  // production, when configured
    std::unique_ptr<MatchService> match_;
    std::unique_ptr<PgMatchNetwork> matchNetwork_;  // several nodes on PostgreSQL
    std::thread matchClock_;                        // runs the match service's clocks
    std::mutex clockMutex_;
    std::condition_variable clockStop_;
    bool clockStopping_ = false;
    std::unique_ptr<ServerContext> context_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<sio::Server> transport_;
    std::mutex catalogueMutex_;
    std::shared_ptr<const Catalogue> catalogue_ = std::make_shared<Catalogue>();
    std::string publicBase_;
    bool stopped_ = false;
};

}  // namespace kw::server
