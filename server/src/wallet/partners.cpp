/*
 * Reads the partner banner list from a JSON file and gives out immutable snapshots of it. load()
 * stores the path and calls reload(), which parses the whole file before it swaps the shared
 * pointer, so a reader gets the old list or the new one, not a mix. A snapshot from banners()
 * stays valid after a reload for as long as its holder keeps the pointer. The mutex guards the
 * path and the pointer; reading and parsing run outside it.
 */
#include "server/src/wallet/partners.hpp"

#include "server/src/log.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace kw::server {
namespace {

bool webAddress(const std::string& text) {
    for (const std::string scheme : {"http://", "https://"})
        if (text.rfind(scheme, 0) == 0 && text.size() > scheme.size() && text[scheme.size()] != '/')
            return true;
    return false;
}

// Refuses spaces and control characters. The cast lets bytes of 0x80 and above through, which
// would be negative in a signed char.
bool plain(const std::string& text) {
    for (char ch : text)
        if (static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7F) return false;
    return true;
}

std::string field(const nlohmann::json& banner, const char* name, std::size_t max,
                  std::size_t index) {
    const auto it = banner.find(name);
    // A missing, non-string or empty value gives the same error; index is the banner's place
    // counted from 0.
    if (it == banner.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        throw std::runtime_error("banner " + std::to_string(index) + ": \"" + name +
                                 "\" must be a text");
    const auto& value = it->get_ref<const std::string&>();
    if (value.size() > max)
        throw std::runtime_error("banner " + std::to_string(index) + ": \"" + name +
                                 "\" is too long");
    return value;
}

}  // namespace

std::vector<PartnerBanner> PartnerList::parse(const std::string& text) {
    const auto doc = nlohmann::json::parse(text);
    if (!doc.is_object() || !doc.contains("banners") || !doc["banners"].is_array())
        throw std::runtime_error("expected {\"banners\": [...]}");
    std::vector<PartnerBanner> list;
    std::set<std::string> skus;
    for (const auto& item : doc["banners"]) {
        // Each accepted banner is appended, so the list's size is the index of the current one.
        const std::size_t i = list.size();
        if (!item.is_object())
            throw std::runtime_error("banner " + std::to_string(i) + ": not an object");
        PartnerBanner b{field(item, "name", 64, i), field(item, "link", 2048, i),
                        field(item, "pic", 2048, i), field(item, "sku_name", 64, i)};
        if (!webAddress(b.link) || !plain(b.link))
            throw std::runtime_error("banner " + std::to_string(i) +
                                     ": the link is not an http or https address");
        if (!(b.pic.rfind("/pictures/", 0) == 0 || webAddress(b.pic)) || !plain(b.pic))
            throw std::runtime_error("banner " + std::to_string(i) +
                                     ": the picture is neither a /pictures/ path nor an address");
        // bySku() returns the first match, so with a repeated sku_name the later banner could not
        // be found.
        if (!skus.insert(b.skuName).second)
            throw std::runtime_error("banner " + std::to_string(i) + ": sku_name " + b.skuName +
                                     " is listed twice");
        list.push_back(std::move(b));
        // Tested after the append: 50 banners pass, the 51st throws.
        if (list.size() > kMaxBanners)
            throw std::runtime_error("more than " + std::to_string(kMaxBanners) + " banners");
    }
    return list;
}

bool PartnerList::load(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        path_ = path;
    }
    return reload();
}

bool PartnerList::reload() {
    std::string path;
    {
        std::lock_guard lock(mutex_);
        path = path_;
    }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::warn("no partner banner list; the partner games list is empty", {{"file", path}});
        std::lock_guard lock(mutex_);
        banners_ = std::make_shared<const std::vector<PartnerBanner>>();
        return true;
    }
    try {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        // parse() throws on a bad document, and also on a file that could not be opened, since its
        // text is empty. The assignment to banners_ is then not reached.
        auto list = std::make_shared<const std::vector<PartnerBanner>>(parse(text.str()));
        Log::info("partner banners loaded", {{"file", path}, {"banners", list->size()}});
        std::lock_guard lock(mutex_);
        banners_ = std::move(list);
        return true;
    } catch (const std::exception& e) {
        Log::error("partner banner list refused; the previous one stays",
                   {{"file", path}, {"error", e.what()}});
        return false;
    }
}

std::shared_ptr<const std::vector<PartnerBanner>> PartnerList::banners() const {
    std::lock_guard lock(mutex_);
    return banners_;
}

// The result points into list, so the caller must hold the snapshot while using it.
const PartnerBanner* PartnerList::bySku(const std::vector<PartnerBanner>& list,
                                        const std::string& sku) {
    for (const auto& b : list)
        if (b.skuName == sku) return &b;
    return nullptr;
}

}  // namespace kw::server
