/*
 * Loads the stored id if it is well formed, otherwise draws a new one and writes it to disk before
 * the constructor returns. All the work happens in the constructor, so an object that exists
 * always has an id that was read from or renamed into its file.
 */
#include "desktop/src/platform/InstallationId.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <stdexcept>

namespace kw::desktop {

namespace {

bool wellFormed(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string freshId() {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {  // 4 x 32 bits
        // Each word gives eight digits, lowest byte first: 0x12345678 becomes "78563412".
        unsigned word = device();
        for (int j = 0; j < 4; ++j) {
            id.push_back(kHex[(word >> 4) & 0xF]);
            id.push_back(kHex[word & 0xF]);
            word >>= 8;
        }
    }
    return id;
}

}  // namespace

InstallationId::InstallationId(const std::filesystem::path& dataDir, const std::string& fileName) {
    const auto file = dataDir / fileName;
    {
        std::ifstream in(file);
        std::string stored;
        // A missing, empty or malformed file falls through to a new id. getline drops the newline
        // written below, so a good line is exactly 32 characters.
        if (in && std::getline(in, stored) && wellFormed(stored)) {
            id_ = stored;
            return;
        }
    }
    id_ = freshId();
    // Written beside and renamed into place, so a crash never leaves half an id.
    const auto temp = dataDir / (fileName + ".new");
    {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) throw std::runtime_error("cannot write " + temp.string());
        const std::string line = id_ + "\n";
        // The fsync comes before the rename, so the final name never points to bytes that are not
        // yet on disk.
        const bool written =
            ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
            ::fsync(fd) == 0;
        ::close(fd);
        if (!written) throw std::runtime_error("cannot write " + temp.string());
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) throw std::runtime_error("cannot store " + file.string() + ": " + ec.message());
}

}  // namespace kw::desktop
