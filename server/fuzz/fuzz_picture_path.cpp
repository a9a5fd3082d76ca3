// Picture paths and If-None-Match values from the network: a path may only ever resolve to a
// picture inside the picture folder.
#include "server/src/static_files.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

static fs::path g_root;
static fs::path g_base;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (fs::temp_directory_path() / "kw-fuzz.XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const fs::path base = pattern;
    g_base = base;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_base, ec);
    });
    fs::create_directories(base / "pictures" / "flags");
    std::ofstream(base / "pictures" / "flags" / "in.png") << "in";
    std::ofstream(base / "pictures" / "a.jpg") << "a";
    std::ofstream(base / "secret.png") << "secret";
    fs::create_symlink(base / "secret.png", base / "pictures" / "out.png");
    fs::create_symlink(base, base / "pictures" / "up");
    g_root = fs::canonical(base / "pictures");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    kw::server::StaticFiles files(g_root, 60);
    if (const auto file = files.resolve(input)) {
        const std::string text = file->string();
        if (text.compare(0, g_root.string().size() + 1, g_root.string() + "/") != 0) std::abort();
        if (text.find("secret") != std::string::npos) std::abort();
    }
    kw::server::etagMatches(input, "\"0123456789abcdef\"");
    kw::server::percentDecode(input);
    return 0;
}
