#pragma once
// The keyword list document served at GET /v1/keyword/list, read from an editable file and
// swapped whole on reload, so readers always see one complete version.
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kw::server {

class KeywordList {
  public:
    struct Pair {
        std::string keyword;
        std::string value;
    };

    // Parses a document {"status","msg","list":[{"keyword","value"},...]}. Values must be
    // strings; keywords non-empty and unique. Throws std::runtime_error naming the problem.
    static std::vector<Pair> parse(const std::string& text);

    // The keywords the game reads; a file without one of them is loaded with a warning.
    static const std::vector<std::string>& keywordsTheGameReads();

    // Loads `path`; on failure the previous version stays and false is returned.
    bool load(const std::string& path);
    bool reload() { return load(path_); }

    // The serialized document to send (always a complete document).
    std::shared_ptr<const std::string> body() const;
    std::size_t size() const;
    // The value of `keyword` in the version in service, from the list parsed when it was
    // loaded.
    std::optional<std::string> value(const std::string& keyword) const;

  private:
    mutable std::mutex mutex_;
    std::string path_;
    std::shared_ptr<const std::string> body_ =
        std::make_shared<const std::string>(R"({"status":"true","msg":"List.","list":[]})");
    std::size_t size_ = 0;
    std::shared_ptr<const std::map<std::string, std::string>> values_ =
        std::make_shared<const std::map<std::string, std::string>>();
};

}  // namespace kw::server
