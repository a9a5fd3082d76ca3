#pragma once
// The throwaway PostgreSQL cluster of the test fixture (tests/server/pg-start.sh). Its state
// folder is named by KW_PG_STATE. Without a cluster, a test fails under CI=true and skips
// elsewhere, with the reason.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace kwtest {

struct PgCluster {
    std::string conninfo;
    std::string password;
};

inline std::string readFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Returns the cluster, or the reason there is none.
inline std::optional<PgCluster> pgCluster(std::string& why) {
    const char* state = std::getenv("KW_PG_STATE");
    if (!state || !*state) {
        why = "KW_PG_STATE is not set (run through ctest)";
        return std::nullopt;
    }
    const std::string dir = state;
    PgCluster cluster{readFirstLine(dir + "/conninfo"), readFirstLine(dir + "/password")};
    if (cluster.conninfo.empty()) {
        const std::string reason = readFirstLine(dir + "/unavailable");
        why = "PostgreSQL test cluster not running" + (reason.empty() ? "" : ": " + reason);
        return std::nullopt;
    }
    return cluster;
}

inline bool inCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

}  // namespace kwtest

// Use at the start of a test or SetUp: fails under CI, skips elsewhere.
#define KW_REQUIRE_POSTGRES(clusterVar)                      \
    std::string kw_pg_why_;                                  \
    auto clusterVar##_opt = ::kwtest::pgCluster(kw_pg_why_); \
    if (!clusterVar##_opt) {                                 \
        if (::kwtest::inCi()) FAIL() << kw_pg_why_;          \
        GTEST_SKIP() << kw_pg_why_;                          \
    }                                                        \
    const ::kwtest::PgCluster clusterVar = *clusterVar##_opt
