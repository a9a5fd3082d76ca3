#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sio::engineio {

// What a heap block costs beyond the bytes asked for (the allocator's header and rounding).
inline constexpr std::size_t kAllocationOverhead = 16;

// Heap bytes a string holds beyond its own object: 0 while its text fits inside the object.
inline std::size_t heapBytes(const std::string& s) {
    const auto* self = reinterpret_cast<const char*>(&s);
    const std::less<const char*> before;
    if (!before(s.data(), self) && before(s.data(), self + sizeof(std::string))) return 0;
    return s.capacity() + 1 + kAllocationOverhead;
}

// The capacity a vector has after one more push_back (the standard library doubles it).
template <class T>
std::size_t capacityAfterPush(const std::vector<T>& v) {
    return v.size() < v.capacity() ? v.capacity() : std::max<std::size_t>(1, 2 * v.capacity());
}

// The buffered client data of one server: the sum of every holder's account.
class MemoryBudget {
  public:
    void add(std::int64_t delta) { used_.fetch_add(delta, std::memory_order_relaxed); }
    std::size_t used() const {
        const auto v = used_.load(std::memory_order_relaxed);
        return v < 0 ? 0 : static_cast<std::size_t>(v);
    }

  private:
    std::atomic<std::int64_t> used_{0};
};

// One holder's share of the budget. Changes reach the shared counter in steps of kStep (and
// always when the share returns to zero), so that small traffic never touches it: the budget
// is exact to within kStep per holder.
class MemoryAccount {
  public:
    static constexpr std::int64_t kStep = 4096;

    explicit MemoryAccount(std::shared_ptr<MemoryBudget> budget) : budget_(std::move(budget)) {}
    ~MemoryAccount() { set(0); }
    MemoryAccount(const MemoryAccount&) = delete;
    MemoryAccount& operator=(const MemoryAccount&) = delete;

    void set(std::size_t bytes) {
        const auto now = static_cast<std::int64_t>(bytes);
        const std::int64_t diff = now - charged_;
        if (diff == 0) return;
        if (now == 0 || diff >= kStep || diff <= -kStep) {
            budget_->add(diff);
            charged_ = now;
        }
    }

  private:
    std::shared_ptr<MemoryBudget> budget_;
    std::int64_t charged_ = 0;
};

}  // namespace sio::engineio
