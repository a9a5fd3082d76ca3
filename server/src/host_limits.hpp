#pragma once
// What the server sets up on its host at start: the open-file limit raised to the hard limit
// (every connection is a file descriptor), and the data folder and database made owner-only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kw::server {

struct FileLimit {
    std::uint64_t before = 0;  // the soft limit the server started with
    std::uint64_t soft = 0;    // the soft limit now
    std::uint64_t hard = 0;
};

// Raises the soft limit of open files to the hard one; logs the figures, and warns when the
// limit leaves fewer descriptors than `maxSessions` sessions need (at least one each, beside
// the server's own files). `maxSessions` 0 (no limit) is measured against 65,536.
FileLimit raiseFileLimit(std::size_t maxSessions);

// Makes `folder` 0700 and each of `files` that exists 0600, whatever they were, and logs each
// change; a file or folder this user cannot change gives a warning.
void makeOwnerOnly(const std::string& folder, const std::vector<std::string>& files);

}  // namespace kw::server
