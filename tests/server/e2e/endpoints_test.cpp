// The HTTP endpoints of the real server over loopback.
#include "server/src/keyword_list.hpp"
#include "tests/server/e2e/dev_server.hpp"
#include "tests/server/e2e/http_client.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>

using namespace kwtest;
using nlohmann::json;

TEST(Endpoints, KeywordListServesTheFileAndReloadsOnSighup) {
    DevServer server;
    const auto r = http(server.port, "GET", "/v1/keyword/list");
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.header("content-type"), "application/json");
    const auto doc = json::parse(r.body);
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
    ASSERT_TRUE(server.process->waitForLog([](const json& l) {
        return l.value("msg", "") == "keyword list loaded" && l.value("keywords", 0) == 1;
    }));
    EXPECT_EQ(json::parse(http(server.port, "GET", "/v1/keyword/list").body)["list"][0]["value"],
              "2.0");

    std::ofstream(server.keywordsFile()) << "{ broken";
    server.process->signal(SIGHUP);
    ASSERT_TRUE(server.process->waitForLog(
        [](const json& l) { return l.value("msg", "") == "keyword list not loaded"; }));
    EXPECT_EQ(json::parse(http(server.port, "GET", "/v1/keyword/list").body)["list"][0]["value"],
              "2.0");
}

TEST(Endpoints, PicturesWithTypesEtagsAndNoWayOut) {
    DevServer server;
    const auto r = http(server.port, "GET", "/pictures/flags/fr.png");
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.header("content-type"), "image/png");
    EXPECT_EQ(r.body.substr(1, 3), "PNG");
    const std::string etag = r.header("etag");
    ASSERT_FALSE(etag.empty());
    EXPECT_NE(r.header("cache-control").find("max-age="), std::string::npos);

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
        const auto a =
            httpRaw(server.port, std::string("GET ") + target +
                                     " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_TRUE(a.status == 404 || a.status == 400) << a.status;
        EXPECT_EQ(a.body.find("maincat"), std::string::npos);
        EXPECT_EQ(a.body.find("root:"), std::string::npos);
    }
    EXPECT_EQ(http(server.port, "GET", "/nothing-here").status, 404);
    EXPECT_EQ(http(server.port, "POST", "/v1/keyword/list", {}, "x").status, 405);
}

TEST(Endpoints, HealthAndMetrics) {
    DevServer server;
    const auto health = http(server.port, "GET", "/healthz");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(json::parse(health.body)["status"], "ok");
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
    DevServer server({}, {{"KWELMORA_SMTP_PASSWORD", "smtp-pass-0451"}});
    http(server.port, "GET", "/healthz");
    server.process->signal(SIGTERM);
    const auto status = server.process->wait();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status << "\n"
                                                                 << server.process->logText();
    for (const auto& line : server.process->logs()) {
        EXPECT_FALSE(line.contains("raw")) << "not a JSON line: " << line.dump();
        EXPECT_TRUE(line.contains("ts") && line.contains("level") && line.contains("msg"));
    }
    EXPECT_EQ(server.process->logText().find("smtp-pass-0451"), std::string::npos);
    EXPECT_TRUE(
        server.process->waitForLog([](const json& l) { return l.value("msg", "") == "stopped"; }));
}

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
