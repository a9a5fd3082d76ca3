// Question reports over the real server on loopback with a real SQLite file: a report is
// answered and stored once per account and question, a reason or question the server does not
// know is refused and logged, and `kwelmora-server reports` lists what was stored.
#include "server/src/random_id.hpp"
#include "tests/server/e2e/dev_server.hpp"
#include "tests/server/e2e/eio_client.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <cstdio>
#include <string>

using namespace kwtest;
using nlohmann::json;

namespace {

struct Player {
    explicit Player(DevServer& server) : client(server.port) {
        client.emit("reqDevLogin", {{"devid", "report-" + kw::server::randomId128()}});
        id = client.waitFor("resDevLogin")["data"]["userid"].get<std::string>();
    }
    json report(const std::string& qid, const std::string& reason,
                const std::string& mode = "climb") {
        return {{"userid", id},
                {"qid", qid},
                {"reason", reason},
                {"mode", mode},
                {"language", "hindi"}};
    }
    json ask(const json& body) {
        client.emit("reqReportQuestion", body);
        return client.waitFor("resReportQuestion");
    }
    EioClient client;
    std::string id;
};

struct CommandRun {
    int status = -1;
    std::string out;
};

// The server executable with `args`, its standard output and error together.
CommandRun runServer(const std::string& args) {
    CommandRun run;
    const std::string command = std::string("'") + KW_SERVER_EXE + "' " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(QuestionReports, AreStoredOncePerAccountRefusedWhenUnknownAndListedForTheOperator) {
    DevServer server;
    Player asha(server), ravi(server);

    const json first = asha.ask(asha.report("cap-IN", "wrong_answer"));
    EXPECT_EQ(first, (json{{"status", true},
                           {"msg", "Report received."},
                           {"qid", "cap-IN"},
                           {"reason", "wrong_answer"},
                           {"already", false}}));
    // A second report of the question by the same account changes nothing.
    const json again = asha.ask(asha.report("cap-IN", "unclear"));
    EXPECT_EQ(again["already"], true);
    EXPECT_EQ(again["msg"], "Already reported.");
    EXPECT_EQ(ravi.ask(ravi.report("cap-IN", "two_answers"))["already"], false);
    // A picture question of the match pool is reported the same way.
    EXPECT_EQ(ravi.ask(ravi.report("flag-FR", "unclear", "match"))["already"], false);

    // Refused, logged with the reason, and not answered (the next answer is a later request's).
    const struct {
        json body;
        const char* reason;
    } refused[] = {
        {asha.report("no-such-question", "unclear"), "unknown_question"},
        {asha.report("cap-IN", "spam"), "unknown_reason"},
        {asha.report("cap-IN", "unclear", "logo"), "unknown_mode"},
        {asha.report(std::string(65, 'q'), "unclear"), "invalid"},
        {json{{"userid", ravi.id}, {"qid", "cap-IN"}, {"reason", "unclear"}}, "other_account"},
    };
    for (const auto& r : refused) {
        asha.client.emit("reqReportQuestion", r.body);
        const auto line = server.process->waitForLog([&](const json& l) {
            return l.value("msg", "") == "request refused" && l.value("reason", "") == r.reason;
        });
        EXPECT_TRUE(line) << r.body.dump();
        const json answer = asha.client.waitFor("resRefused");
        EXPECT_EQ(answer["event"], "reqReportQuestion");
        EXPECT_EQ(answer["reason"], r.reason) << r.body.dump();
    }
    EXPECT_EQ(asha.ask(asha.report("cap-IN", "offensive"))["already"], true);
    EXPECT_EQ(asha.client.pending(), 0u);

    const std::string store = " --data '" + server.dataDir() + "' --content '" +
                              std::string(KW_TEST_FIXTURES) + "/content'";
    // The list: most reported first, each reason counted, the question and its answer.
    const CommandRun list = runServer("reports" + store);
    ASSERT_EQ(list.status, 0) << list.out;
    const auto capital = list.out.find("cap-IN");
    ASSERT_NE(capital, std::string::npos) << list.out;
    const std::string row = list.out.substr(capital, list.out.find('\n', capital) - capital);
    EXPECT_NE(row.find("Capital of India? (answer: New Delhi)"), std::string::npos) << row;
    EXPECT_LT(capital, list.out.find("flag-FR")) << list.out;
    EXPECT_NE(list.out.find("Which country's flag is this?"), std::string::npos) << list.out;

    const CommandRun doc = runServer("reports --json" + store);
    ASSERT_EQ(doc.status, 0) << doc.out;
    const json parsed = json::parse(doc.out, nullptr, false);
    ASSERT_TRUE(parsed.is_object()) << doc.out;
    const json& top = parsed["questions"][0];
    EXPECT_EQ(top["qid"], "cap-IN");
    EXPECT_EQ(top["reports"], 2);
    EXPECT_EQ(top["reasons"],
              (json{{"wrong_answer", 1}, {"two_answers", 1}, {"unclear", 0}, {"offensive", 0}}));
    EXPECT_EQ(top["question"]["ans"], "New Delhi");
    EXPECT_EQ(parsed["questions"].size(), 2u);

    const CommandRun one = runServer("reports --json --question cap-IN" + store);
    ASSERT_EQ(one.status, 0) << one.out;
    const json reports = json::parse(one.out, nullptr, false)["reports"];
    ASSERT_EQ(reports.size(), 2u) << one.out;
    EXPECT_EQ(reports[0]["account"], asha.id);
    EXPECT_EQ(reports[0]["reason"], "wrong_answer");
    EXPECT_EQ(reports[0]["language"], "hindi");
    EXPECT_EQ(reports[1]["account"], ravi.id);

    EXPECT_EQ(runServer("reports --data '" + server.dir.str() + "/none'").status, 1);
    EXPECT_EQ(runServer("reports --no-such-setting 1").status, 2);
}

}  // namespace
