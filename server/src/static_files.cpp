#include "server/src/static_files.hpp"

#include <openssl/evp.h>

#include <fstream>
#include <sstream>

namespace kw::server {
namespace fs = std::filesystem;

namespace {

HttpResponse notFound() {
    HttpResponse r;
    r.status = 404;
    r.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
    r.body = "not found\n";
    return r;
}

std::string sha256Hex(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < 16 && i < length; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0xf]);
    }
    return out;
}

}  // namespace

std::optional<std::string> percentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        auto hexValue = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return out;
}

bool etagMatches(const std::string& ifNoneMatch, const std::string& etag) {
    auto strip = [](std::string tag) {
        const auto b = tag.find_first_not_of(" \t");
        const auto e = tag.find_last_not_of(" \t");
        tag = b == std::string::npos ? std::string() : tag.substr(b, e - b + 1);
        if (tag.rfind("W/", 0) == 0) tag = tag.substr(2);
        return tag;
    };
    std::stringstream in(ifNoneMatch);
    std::string item;
    const std::string wanted = strip(etag);
    while (std::getline(in, item, ',')) {
        const std::string tag = strip(item);
        if (tag == "*" || tag == wanted) return true;
    }
    return false;
}

StaticFiles::StaticFiles(fs::path root, int maxAgeSeconds)
    : root_(std::move(root)), maxAgeSeconds_(maxAgeSeconds) {}

std::string StaticFiles::contentType(const fs::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".webp") return "image/webp";
    if (ext == ".gif") return "image/gif";
    if (ext == ".svg") return "image/svg+xml";
    return {};
}

std::optional<fs::path> StaticFiles::resolve(const std::string& relative) const {
    const auto decoded = percentDecode(relative);
    if (!decoded || decoded->empty() || decoded->size() > 512) return std::nullopt;
    const std::string& path = *decoded;
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos ||
        path.front() == '/')
        return std::nullopt;
    // Every segment must be a plain, visible name: no "", ".", ".." or hidden files.
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment.front() == '.') return std::nullopt;
        start = end + 1;
    }
    if (contentType(path).empty()) return std::nullopt;
    std::error_code ec;
    const fs::path root = fs::canonical(root_, ec);
    if (ec) return std::nullopt;
    const fs::path file = fs::canonical(root / path, ec);
    if (ec) return std::nullopt;
    // After symbolic links are resolved the file must still lie inside the root.
    const std::string rootText = root.string() + "/";
    if (file.string().compare(0, rootText.size(), rootText) != 0) return std::nullopt;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

HttpResponse StaticFiles::serve(const HttpRequest& request, const std::string& relative) {
    if (request.method != "GET" && request.method != "HEAD") {
        HttpResponse r;
        r.status = 405;
        r.headers = {{"Allow", "GET, HEAD"}, {"Content-Type", "text/plain; charset=utf-8"}};
        r.body = "method not allowed\n";
        return r;
    }
    const auto file = resolve(relative);
    if (!file) return notFound();

    std::error_code ec;
    const auto size = fs::file_size(*file, ec);
    const auto mtime = fs::last_write_time(*file, ec);
    if (ec) return notFound();
    std::ifstream in(*file, std::ios::binary);
    if (!in) return notFound();
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string content = buffer.str();

    std::string etag;
    {
        std::lock_guard lock(mutex_);
        auto it = etags_.find(file->string());
        if (it != etags_.end() && it->second.size == size && it->second.mtime == mtime) {
            etag = it->second.etag;
        } else {
            etag = "\"" + sha256Hex(content) + "\"";
            etags_[file->string()] = Cached{size, mtime, etag};
        }
    }

    HttpResponse r;
    r.headers = {{"ETag", etag},
                 {"Cache-Control", "public, max-age=" + std::to_string(maxAgeSeconds_)},
                 {"X-Content-Type-Options", "nosniff"}};
    const std::string ifNoneMatch = request.header("if-none-match");
    if (!ifNoneMatch.empty() && etagMatches(ifNoneMatch, etag)) {
        r.status = 304;
        return r;
    }
    r.headers.emplace_back("Content-Type", contentType(*file));
    if (request.method == "GET") r.body = std::move(content);
    return r;
}

}  // namespace kw::server
