#pragma once
#include <QImage>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace kw::desktop {

// Decoded pictures by key ("net/<n>"), shared between the decoding threads, the game
// (which holds the keys) and the image provider that hands them to QML. The oldest
// pictures are dropped once more than `capacity` are held.
class ImageCache {
  public:
    explicit ImageCache(std::size_t capacity = 256) : capacity_(capacity) {}

    // Stores a picture and returns its new key. Safe from any thread.
    std::string put(QImage image);
    // The picture of a key, or a null image when unknown or dropped. Safe from any thread.
    QImage get(const std::string& key) const;

  private:
    mutable std::mutex mutex_;
    std::size_t capacity_;
    std::map<std::string, QImage> images_;
    std::deque<std::string> order_;
    unsigned long long next_ = 1;
};

}  // namespace kw::desktop
