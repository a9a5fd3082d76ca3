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
    enum class Kind { other, transient, uniqueViolation, connection };
    DbError(Kind kind, const std::string& message) : std::runtime_error(message), kind(kind) {}
    Kind kind;
};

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
    // before commit) runs `fn` again on a fresh transaction, a few times at most.
    template <class F>
    auto transact(F&& fn, TxMode mode = TxMode::write) -> std::invoke_result_t<F&, Tx&> {
        using R = std::invoke_result_t<F&, Tx&>;
        if constexpr (std::is_void_v<R>) {
            run([&](Tx& tx) { fn(tx); }, mode);
        } else {
            std::optional<R> result;
            run([&](Tx& tx) { result.emplace(fn(tx)); }, mode);
            return std::move(*result);
        }
    }

  protected:
    virtual void run(const std::function<void(Tx&)>& fn, TxMode mode) = 0;
};

}  // namespace kw::server::db
