#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace kw {

// An ordered list of listeners, raised in the order they were added. Removing a
// listener during a raise takes effect from the next raise.
template <class... Args>
class Listeners {
  public:
    using Fn = std::function<void(Args...)>;
    using Id = int;

    Id add(Fn fn) {
        items_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void remove(Id id) {
        std::erase_if(items_, [id](const auto& item) { return item.first == id; });
    }
    void clear() { items_.clear(); }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }

    void raise(Args... args) const {
        auto copy = items_;
        for (auto& item : copy) item.second(args...);
    }

  private:
    std::vector<std::pair<Id, Fn>> items_;
    Id lastId_ = 0;
};

}  // namespace kw
