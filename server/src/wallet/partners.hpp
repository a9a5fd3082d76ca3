#pragma once
// The partner games banner list: the operator's configuration file (server/config/
// partners.json), {"banners": [{"name", "link", "pic", "sku_name"}, ...]}, read at start and
// again on SIGHUP. A list that does not read is refused whole and the previous one stays.
// Links must be http or https addresses; pictures are paths below /pictures/ (the partners'
// own pictures are served from /pictures/partners/) or http(s) addresses.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kw::server {

struct PartnerBanner {
    std::string name;
    std::string link;
    std::string pic;
    std::string skuName;
};

class PartnerList {
  public:
    static constexpr std::size_t kMaxBanners = 50;

    // Parses a banner list document; throws std::runtime_error saying what is wrong.
    static std::vector<PartnerBanner> parse(const std::string& text);

    // Loads the file (true when it read); a file that does not exist is an empty list.
    bool load(const std::string& path);
    bool reload();
    std::shared_ptr<const std::vector<PartnerBanner>> banners() const;
    // The banner of the click counter's id, or nullptr.
    static const PartnerBanner* bySku(const std::vector<PartnerBanner>& list,
                                      const std::string& sku);

  private:
    mutable std::mutex mutex_;
    std::string path_;
    std::shared_ptr<const std::vector<PartnerBanner>> banners_ =
        std::make_shared<const std::vector<PartnerBanner>>();
};

}  // namespace kw::server
