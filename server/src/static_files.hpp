#pragma once
// Pictures served from one folder: only regular picture files inside the folder (after
// resolving symbolic links) are served, with a content hash as ETag.
#include "server/src/http_types.hpp"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace kw::server {

class StaticFiles {
  public:
    StaticFiles(std::filesystem::path root, int maxAgeSeconds);

    // `relative` is the request path after the mount prefix, still percent-encoded.
    HttpResponse serve(const HttpRequest& request, const std::string& relative);

    // The file inside the root that `relative` names, or nothing when it is unsafe or absent.
    std::optional<std::filesystem::path> resolve(const std::string& relative) const;

    static std::string contentType(const std::filesystem::path& file);

  private:
    struct Cached {
        std::uintmax_t size;
        std::filesystem::file_time_type mtime;
        std::string etag;
    };
    std::filesystem::path root_;
    int maxAgeSeconds_;
    std::mutex mutex_;
    std::unordered_map<std::string, Cached> etags_;
};

// Decodes %XX escapes; returns nothing on a malformed escape.
std::optional<std::string> percentDecode(const std::string& text);

// True when an If-None-Match header value matches `etag` (weak comparison, "*" matches all).
bool etagMatches(const std::string& ifNoneMatch, const std::string& etag);

}  // namespace kw::server
