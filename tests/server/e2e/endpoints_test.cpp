// The HTTP endpoints of the real server over loopback.
#include "server/src/keyword_list.hpp"
#include "tests/server/e2e/dev_server.hpp"
#include "tests/server/e2e/http_client.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>

using namespace kwtest;
using nlohmann::json;

// Takes one server through three states of its keyword file: as first served, a valid list of one
// entry, and text that is not JSON. A signal returns before the reload is done, so each one is
// followed by a wait for its log line; a request sent at once could still get the earlier list.
TEST(Endpoints, KeywordListServesTheFileAndReloadsOnSighup) {
    DevServer server;
    const auto r = http(server.port, "GET", "/v1/keyword/list");
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.header("content-type"), "application/json");
    const auto doc = json::parse(r.body);
    // The status is the string "true", not a JSON boolean, and the values in the list are strings
    // as well.
    EXPECT_EQ(doc["status"], "true");
    std::map<std::string, std::string> values;
    for (const auto& pair : doc["list"]) values[pair["keyword"]] = pair["value"];
    for (const auto& name : kw::server::KeywordList::keywordsTheGameReads())
        EXPECT_TRUE(values.count(name)) << name;
    EXPECT_EQ(values["RoundQuestionTimeLimit"], "30");

    // An operator edits the file and sends SIGHUP; a broken edit keeps the served version.
    std::ofstream(server.keywordsFile())
        << R"({"status":"true","msg":"List.","list":[{"keyword":"GameVersion","value":"2.0"}]})";
    server.process->signal(SIGHUP);
    // The count of 1 ties the log line to the file just written: a line with the same message for
    // a longer list does not end the wait.
    ASSERT_TRUE(server.process->waitForLog([](const json& l) {
        return l.value("msg", "") == "keyword list loaded" && l.value("keywords", 0) == 1;
    }));
    EXPECT_EQ(json::parse(http(server.port, "GET", "/v1/keyword/list").body)["list"][0]["value"],
              "2.0");

    std::ofstream(server.keywordsFile()) << "{ broken";
    server.process->signal(SIGHUP);
    ASSERT_TRUE(server.process->waitForLog(
        [](const json& l) { return l.value("msg", "") == "keyword list not loaded"; }));
    // Still "2.0" means that the last good list stays in memory, not that the server falls back to
    // the list it started with.
    EXPECT_EQ(json::parse(http(server.port, "GET", "/v1/keyword/list").body)["list"][0]["value"],
              "2.0");
}

TEST(Endpoints, PicturesWithTypesEtagsAndNoWayOut) {
    DevServer server;
    const auto r = http(server.port, "GET", "/pictures/flags/fr.png");
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.header("content-type"), "image/png");
    // A PNG file starts with the byte 0x89 followed by the letters "PNG", so the comparison skips
    // the first byte.
    EXPECT_EQ(r.body.substr(1, 3), "PNG");
    const std::string etag = r.header("etag");
    ASSERT_FALSE(etag.empty());
    EXPECT_NE(r.header("cache-control").find("max-age="), std::string::npos);

    // Sending the ETag back must give 304 with an empty body, since the client already holds the
    // same picture.
    const auto cached =
        http(server.port, "GET", "/pictures/flags/fr.png", {{"If-None-Match", etag}});
    EXPECT_EQ(cached.status, 304);
    EXPECT_EQ(cached.body, "");
    EXPECT_EQ(http(server.port, "HEAD", "/pictures/flags/fr.png").status, 200);

    const char* attempts[] = {
        "/pictures/../catalog/maincat.json",
        "/pictures/..%2fcatalog%2fmaincat.json",
        "/pictures/%2e%2e/%2e%2e/keywords.json",
        "/pictures/flags/../../manifest.json",
        "/pictures//etc/passwd",
        "/pictures/%2Fetc%2Fpasswd",
        "/pictures/flags/fr.png%00.txt",
        "/pictures/..\\..\\manifest.json",
    };
    for (const char* target : attempts) {
        SCOPED_TRACE(target);
        // The request is written out by hand so that dots, escapes and backslashes stay in the
        // target as listed. "Connection: close" lets the end of the connection mark the end of the
        // answer.
        const auto a =
            httpRaw(server.port, std::string("GET ") + target +
                                     " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        // Either refusal will do. The two searches below look for text that the targeted files or
        // their names would bring into the body, such as the "root:" entry of a passwd file.
        EXPECT_TRUE(a.status == 404 || a.status == 400) << a.status;
        EXPECT_EQ(a.body.find("maincat"), std::string::npos);
        EXPECT_EQ(a.body.find("root:"), std::string::npos);
    }
    EXPECT_EQ(http(server.port, "GET", "/nothing-here").status, 404);
    // The path exists but not for POST, so the answer is 405, unlike the 404 of an unknown path.
    EXPECT_EQ(http(server.port, "POST", "/v1/keyword/list", {}, "x").status, 405);
}

TEST(Endpoints, HealthAndMetrics) {
    DevServer server;
    const auto health = http(server.port, "GET", "/healthz");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(json::parse(health.body)["status"], "ok");
    // Made for its effect on the counters: on this fresh server it is the one request for the
    // list, so its route and status must stand at 1 in the metrics read next.
    http(server.port, "GET", "/v1/keyword/list");
    const auto metrics = http(server.port, "GET", "/metrics");
    ASSERT_EQ(metrics.status, 200);
    EXPECT_NE(metrics.header("content-type").find("text/plain"), std::string::npos);
    for (const char* family :
         {"# TYPE kwelmora_connections gauge", "# TYPE kwelmora_requests_total counter",
          "# TYPE kwelmora_refusals_total counter", "# TYPE kwelmora_handler_seconds histogram",
          "kwelmora_http_requests_total{route=\"/v1/keyword/list\",status=\"200\"} 1"})
        EXPECT_NE(metrics.body.find(family), std::string::npos) << family;
}

TEST(Endpoints, LogsAreJsonLinesWithoutSecrets) {
    // The password is a marker to search for: it is handed over in the environment, and the whole
    // log must not contain it.
    DevServer server({}, {{"KWELMORA_SMTP_PASSWORD", "smtp-pass-0451"}});
    http(server.port, "GET", "/healthz");
    server.process->signal(SIGTERM);
    // Waiting for the exit first means that the lines checked below include those written during
    // shutdown.
    const auto status = server.process->wait();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status << "\n"
                                                                 << server.process->logText();
    for (const auto& line : server.process->logs()) {
        // A "raw" member marks a line that could not be read as JSON.
        EXPECT_FALSE(line.contains("raw")) << "not a JSON line: " << line.dump();
        EXPECT_TRUE(line.contains("ts") && line.contains("level") && line.contains("msg"));
    }
    EXPECT_EQ(server.process->logText().find("smtp-pass-0451"), std::string::npos);
    EXPECT_TRUE(
        server.process->waitForLog([](const json& l) { return l.value("msg", "") == "stopped"; }));
}

// Mode 0644 lets the group and others read the password file, and the server must then exit with
// status 2 and log why. WIFEXITED is tested first because WEXITSTATUS has a meaning only for a
// process that exited by itself, not for one ended by a signal.
TEST(Endpoints, RefusesToStartOnAGroupReadableSecretFile) {
    TempDir dir;
    const auto secret = dir.write("db.secret", "pw");
    ::chmod(secret.c_str(), 0644);
    ServerProcess process({"--dev", "--port", "0", "--data", (dir.path() / "d").string()},
                          {{"KWELMORA_DB_PASSWORD_FILE", secret.string()}, {"HOME", dir.str()}});
    const auto status = process.wait();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2);
    EXPECT_TRUE(process.waitForLog(
        [](const json& l) { return l.value("msg", "") == "configuration refused"; }));
}

// The transport's limits come from the server's settings, and what it refuses is counted in
// /metrics by reason and logged.
TEST(Endpoints, TransportRefusalsAreCountedByReasonWithTheLimitsOfTheSettings) {
    DevServer server({"--max-header-bytes", "2048"});
    const std::string polling = "/socket.io/?EIO=4&transport=polling";
    // Chunked framing is read only as exactly "chunked": anything else is refused, not read as
    // a request without a body.
    const auto framed = httpRaw(server.port, "POST " + polling +
                                                 " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: "
                                                 "chunked, identity\r\nConnection: close\r\n\r\n"
                                                 "0\r\n\r\n");
    EXPECT_EQ(framed.status, 400);
    // The pad of 3000 bytes lies between the limit set here, 2048, and the default of 16 KiB.
    // Under the default the request would pass, so a 431 shows that the setting reached the
    // transport.
    const auto large = httpRaw(
        server.port, "GET " + polling + " HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(3000, 'p') +
                         "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(large.status, 431) << "the setting's header limit, not the default 16 KiB";

    const std::string metrics = http(server.port, "GET", "/metrics").body;
    // The two requests above must each be counted once under their own reason. The 0 for
    // queue_overflow shows that a reason is listed even before it first occurs.
    for (const char* line :
         {"kwelmora_transport_refusals_total{reason=\"bad_framing\"} 1",
          "kwelmora_transport_refusals_total{reason=\"headers_too_large\"} 1",
          "kwelmora_transport_refusals_total{reason=\"queue_overflow\"} 0",
          "# TYPE kwelmora_transport_sessions gauge", "kwelmora_transport_sessions_limit 100000",
          "kwelmora_transport_buffered_bytes_limit 268435456"})
        EXPECT_NE(metrics.find(line), std::string::npos) << line << "\n" << metrics;
    for (const char* reason : {"bad_framing", "headers_too_large"})
        EXPECT_TRUE(server.process->waitForLog([&](const json& l) {
            // value() returns a std::string here, so the comparison with `reason` is of the text
            // and not of two pointers.
            return l.value("msg", "") == "transport refused" && l.value("reason", "") == reason;
        })) << reason;
}

// A data folder and database made before with wider permissions are made owner-only at start,
// and the open-file limit is raised to the hard limit (every connection is a descriptor).
TEST(Endpoints, StartUpMakesTheDataOwnerOnlyAndRaisesTheFileLimit) {
    DevServer server;
    // The first run creates the folder and the database. It has to be over before the modes are
    // widened, because it is the next start that must put them right.
    server.process->signal(SIGTERM);
    ASSERT_TRUE(server.process->wait());
    const std::string db = server.dataDir() + "/kwelmora.db";
    ASSERT_EQ(::chmod(server.dataDir().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(db.c_str(), 0644), 0);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    // A soft limit may not exceed the hard one: with a hard limit of 4096 this gives 1024, with
    // 512 it gives 512. The hard limit stays as it is, since an unprivileged process could not
    // raise it again and it is the value the server must reach.
    low.rlim_cur = std::min<rlim_t>(saved.rlim_max, 1024);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    server.start();  // inherits the low soft limit
    ::setrlimit(RLIMIT_NOFILE, &saved);

    auto mode = [](const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        // The mask drops the file type bits: a folder with st_mode 040700 gives 0700.
        return st.st_mode & 07777;
    };
    EXPECT_EQ(mode(server.dataDir()), 0700u);
    EXPECT_EQ(mode(db), 0600u);
    EXPECT_TRUE(server.process->waitForLog([](const json& l) {
        // 0755 was the folder's mode and 0644 the database's, so this line is the one about the
        // folder.
        return l.value("msg", "") == "permissions tightened" && l.value("from", "") == "0755";
    }));
    // Either message is accepted, as the numbers are what counts: `before` is the lowered soft
    // limit the server inherited, and `soft` must have risen to the hard limit.
    const auto limit = server.process->waitForLog([](const json& l) {
        const auto msg = l.value("msg", "");
        return msg == "file limit" || msg == "file limit low";
    });
    ASSERT_TRUE(limit);
    EXPECT_EQ((*limit)["before"], low.rlim_cur);
    EXPECT_EQ((*limit)["soft"], saved.rlim_max);
    EXPECT_EQ((*limit)["hard"], saved.rlim_max);
}
