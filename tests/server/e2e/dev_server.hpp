#pragma once
// A development server on an ephemeral port with its own data folder, the fixture content
// and a copy of the shipped keyword list.
#include "tests/server/e2e/server_process.hpp"
#include "tests/server/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>

namespace kwtest {

struct DevServer {
    explicit DevServer(std::vector<std::string> extra = {},
                       std::map<std::string, std::string> env = {}) {
        std::filesystem::copy_file(KW_KEYWORDS_FILE, keywordsFile());
        start(std::move(extra), std::move(env));
    }

    ~DevServer() {
        // A failing test shows what the server logged.
        if (::testing::Test::HasFailure() && process) std::cerr << process->logText();
    }

    void start(std::vector<std::string> extra = {}, std::map<std::string, std::string> env = {}) {
        std::vector<std::string> args = {"--dev",
                                         "--port",
                                         "0",
                                         "--data",
                                         dataDir(),
                                         "--content",
                                         std::string(KW_TEST_FIXTURES) + "/content",
                                         "--keywords",
                                         keywordsFile()};
        args.insert(args.end(), extra.begin(), extra.end());
        env.emplace("HOME", dir.str());
        process = std::make_unique<ServerProcess>(args, env);
        port = process->port();
    }

    std::string dataDir() const { return (dir.path() / "data").string(); }
    std::string keywordsFile() const { return (dir.path() / "keywords.json").string(); }

    TempDir dir;
    std::unique_ptr<ServerProcess> process;
    std::uint16_t port = 0;
};

}  // namespace kwtest
