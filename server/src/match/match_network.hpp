#pragma once
// Two-player matches across nodes on one PostgreSQL database. The search queue is the table
// match_queue: a node takes the longest-waiting player of a language with
// SELECT ... FOR UPDATE SKIP LOCKED, so two nodes never take the same one. A room lives on
// the node that paired it; what the other node's player sends goes there, and what goes to
// that player comes back, as mail: a row of match_mail for the receiving node, announced by a
// NOTIFY on the node's channel ("kw_match_" + its id) and read by the node's own LISTEN
// connection (and every half second besides, so a lost notice only delays a message).
#include "server/src/store/store.hpp"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kw::server {

class MatchNetwork {
  public:
    virtual ~MatchNetwork() = default;
    // This node's id.
    virtual const std::string& node() const = 0;
    // Takes (removes) the longest-waiting player of `language` other than `account`:
    // that player's node and the player as MatchService wrote it.
    virtual std::optional<std::pair<std::string, nlohmann::json>> takePartner(
        const std::string& language, const std::string& account) = 0;
    // Takes pairs of waiting players of one language (two searches that began at once on two
    // nodes found each other's row not yet written), each as node and player.
    using Waiting = std::pair<std::string, nlohmann::json>;
    virtual std::vector<std::pair<Waiting, Waiting>> takePairs() = 0;
    virtual void enqueue(const std::string& account, const std::string& language,
                         const nlohmann::json& player) = 0;
    virtual void dequeue(const std::string& account) = 0;
    // Takes this node's players who have waited `seconds` or longer.
    virtual std::vector<nlohmann::json> takeExpired(double seconds) = 0;
    virtual std::size_t waiting() = 0;
    // Mail to a node.
    virtual void send(const std::string& node, const nlohmann::json& body) = 0;
};

class PgMatchNetwork : public MatchNetwork {
  public:
    // `onMail` is called on the listening thread with each mail to this node, in order.
    PgMatchNetwork(db::Store& store, std::string conninfo, std::string password);
    ~PgMatchNetwork() override;

    void start(std::function<void(const nlohmann::json&)> onMail);
    void stop();

    const std::string& node() const override { return node_; }
    std::optional<std::pair<std::string, nlohmann::json>> takePartner(
        const std::string& language, const std::string& account) override;
    std::vector<std::pair<Waiting, Waiting>> takePairs() override;
    void enqueue(const std::string& account, const std::string& language,
                 const nlohmann::json& player) override;
    void dequeue(const std::string& account) override;
    std::vector<nlohmann::json> takeExpired(double seconds) override;
    std::size_t waiting() override;
    void send(const std::string& node, const nlohmann::json& body) override;

  private:
    void listen();
    void drain();

    db::Store& store_;
    std::string conninfo_;
    std::string password_;
    std::string node_;
    std::function<void(const nlohmann::json&)> onMail_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace kw::server
