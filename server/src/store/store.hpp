#pragma once
// The storage interface: transactions running parameterised SQL. The two implementations
// (SQLite, PostgreSQL) accept the same statements, written with $1, $2, ... placeholders.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace kw::server::db {

enum class Dialect { sqlite, postgres };

using Value = std::variant<std::nullptr_t, std::int64_t, std::string>;

struct DbError : std::runtime_error {
    // transient: a busy database or a conflict, worth another try; connection: the database
    // cannot be reached; timeout: it did not answer in time; io: it cannot read or write its
    // files (a full or read-only disk, files made unwritable).
    enum class Kind { other, transient, uniqueViolation, connection, timeout, io };
    DbError(Kind kind, const std::string& message) : std::runtime_error(message), kind(kind) {}
    Kind kind;
};

// The metric label of an error's kind: "other", "busy", "unique", "connection", "timeout",
// "io".
std::string_view errorKindName(DbError::Kind kind);

class Row {
  public:
    explicit Row(std::vector<std::optional<std::string>> cells) : cells_(std::move(cells)) {}
    bool isNull(std::size_t i) const { return !cells_.at(i).has_value(); }
    const std::string& text(std::size_t i) const;
    std::int64_t integer(std::size_t i) const;
    std::size_t size() const { return cells_.size(); }

  private:
    std::vector<std::optional<std::string>> cells_;
};

struct Result {
    std::vector<Row> rows;
    std::int64_t affected = 0;
    bool empty() const { return rows.empty(); }
};

class Tx {
  public:
    virtual ~Tx() = default;
    virtual Dialect dialect() const = 0;
    virtual Result exec(std::string_view sql, const std::vector<Value>& params = {}) = 0;
    // Runs several statements without parameters (schema changes).
    virtual void execScript(std::string_view sql) = 0;
    // The clause that locks the rows a SELECT reads until the transaction ends
    // ("" where the whole transaction already holds the write lock).
    virtual std::string_view forUpdate() const = 0;
};

enum class TxMode { read, write };

class Store {
  public:
    virtual ~Store() = default;
    virtual Dialect dialect() const = 0;
    virtual std::string describe() const = 0;

    // Runs `fn` in one transaction: committed when it returns, rolled back when it throws.
    // A transient conflict (busy database, serialization failure, deadlock, lost connection
    // before commit) runs `fn` again on a fresh transaction, a few times at most. A DbError
    // that ends it is told to the error observer before it is thrown on.
    template <class F>
    auto transact(F&& fn, TxMode mode = TxMode::write) -> std::invoke_result_t<F&, Tx&> {
        using R = std::invoke_result_t<F&, Tx&>;
        try {
            if constexpr (std::is_void_v<R>) {
                run([&](Tx& tx) { fn(tx); }, mode);
            } else {
                std::optional<R> result;
                run([&](Tx& tx) { result.emplace(fn(tx)); }, mode);
                return std::move(*result);
            }
        } catch (const DbError& e) {
            if (errorObserver_) errorObserver_(e);
            throw;
        }
    }

    // Called (on the thread of the transaction) with every DbError a transaction ends with:
    // the server counts and logs them. Set before the store is used.
    void setErrorObserver(std::function<void(const DbError&)> observer) {
        errorObserver_ = std::move(observer);
    }

  protected:
    virtual void run(const std::function<void(Tx&)>& fn, TxMode mode) = 0;

  private:
    std::function<void(const DbError&)> errorObserver_;
};

}  // namespace kw::server::db
