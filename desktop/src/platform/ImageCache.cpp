/*
 * Holds pictures under counted keys; one mutex guards the map, the key order and the counter.
 */
#include "desktop/src/platform/ImageCache.hpp"

namespace kw::desktop {

std::string ImageCache::put(QImage image) {
    std::lock_guard lock(mutex_);
    std::string key = "net/" + std::to_string(next_++);
    images_.emplace(key, std::move(image));
    order_.push_back(key);
    // Eviction follows insertion order; a get() does not keep a picture longer.
    while (order_.size() > capacity_) {
        images_.erase(order_.front());
        order_.pop_front();
    }
    return key;
}

QImage ImageCache::get(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = images_.find(key);
    return it == images_.end() ? QImage() : it->second;
}

}  // namespace kw::desktop
