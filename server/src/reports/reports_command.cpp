#include "server/src/reports/reports_command.hpp"

#include "server/src/catalogue.hpp"
#include "server/src/reports/report_lookup.hpp"
#include "server/src/reports/report_store.hpp"
#include "server/src/store/pg_store.hpp"
#include "server/src/store/sqlite_store.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <iomanip>
#include <memory>
#include <ostream>

namespace kw::server::reports {
namespace {

constexpr const char* kUsage =
    "usage: kwelmora-server reports [--json] [--question ID] [server settings...]\n"
    "Lists the reported questions, most reported first: the id, the number of reports, the\n"
    "count of each reason (wrong_answer, two_answers, unclear, offensive), the first and the\n"
    "latest report, and the question with its answer. --question ID lists that question's\n"
    "reports one by one; --json writes the list as one JSON document. The store is the one\n"
    "the server's settings name (--data, --database, --postgres, --config, ...).\n";

std::unique_ptr<db::Store> openStore(const ServerConfig& config, std::ostream& err) {
    if (config.database == "postgres")
        return std::make_unique<db::PgStore>(config.postgres, config.dbPassword.reveal(), 1);
    if (!std::filesystem::exists(config.sqlitePath())) {
        err << "kwelmora-server reports: no database at " << config.sqlitePath() << "\n";
        return nullptr;
    }
    return std::make_unique<db::SqliteStore>(config.sqlitePath(), 1, config.sqliteBusyTimeoutMs);
}

// The catalogue, for the questions' texts; none (the list shows ids only) when it does not load.
std::shared_ptr<const Catalogue> loadCatalogue(const ServerConfig& config, std::ostream& err) {
    try {
        return DirectoryCatalogueLoader(config.contentDir).load();
    } catch (const std::exception& e) {
        err << "kwelmora-server reports: content not loaded (" << e.what()
            << "); questions are listed by id only\n";
        return nullptr;
    }
}

// A picture question is named by its prompt (its `que` is the picture's path).
std::string textOf(const Question& q) {
    return q.type == "text" || q.prompt.empty() ? q.que : q.prompt;
}

nlohmann::json questionJson(const Question* q) {
    if (!q) return nullptr;
    return {{"que", textOf(*q)}, {"ans", q->ans}};
}

std::string oneLine(std::string text, std::size_t most) {
    for (char& c : text)
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    if (text.size() > most) {
        text.resize(most);
        // Not inside a UTF-8 sequence.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.pop_back();
        if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80)) text.pop_back();
        text += "...";
    }
    return text;
}

}  // namespace

int runCommand(const std::vector<std::string>& args, const ConfigSources& sources,
               std::ostream& out, std::ostream& err) {
    bool asJson = false;
    std::string question;
    ConfigSources settings = sources;
    settings.args.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            asJson = true;
        } else if (args[i] == "--question" && i + 1 < args.size()) {
            question = args[++i];
        } else if (args[i] == "--help" || args[i] == "-h") {
            out << kUsage;
            return 0;
        } else {
            settings.args.push_back(args[i]);
        }
    }
    std::optional<ServerConfig> config;
    try {
        config = loadConfig(settings);
    } catch (const ConfigError& e) {
        err << "kwelmora-server reports: " << e.what() << "\n" << kUsage;
        return 2;
    }
    if (!config) {
        out << kUsage;
        return 0;
    }
    try {
        auto store = openStore(*config, err);
        if (!store) return 1;
        const auto catalogue = loadCatalogue(*config, err);
        const auto find = [&](const std::string& id) -> const Question* {
            return catalogue ? findQuestion(*catalogue, id) : nullptr;
        };
        if (!question.empty()) {
            const auto rows = store->transact([&](db::Tx& tx) { return reportsOf(tx, question); },
                                              db::TxMode::read);
            if (asJson) {
                auto list = nlohmann::json::array();
                for (const auto& r : rows)
                    list.push_back({{"account", r.accountId},
                                    {"reason", r.reason},
                                    {"mode", r.mode},
                                    {"language", r.language},
                                    {"at", r.createdAt}});
                out << nlohmann::json{{"qid", question},
                                      {"question", questionJson(find(question))},
                                      {"reports", list}}
                           .dump(2)
                    << "\n";
                return 0;
            }
            if (const Question* q = find(question))
                out << question << ": " << oneLine(textOf(*q), 200) << " (answer: " << q->ans
                    << ")\n";
            out << rows.size() << (rows.size() == 1 ? " report" : " reports") << "\n";
            for (const auto& r : rows)
                out << r.createdAt << "  " << std::left << std::setw(13) << r.reason << std::setw(7)
                    << r.mode << std::setw(8) << r.language << r.accountId << "\n";
            return 0;
        }
        const auto list = store->transact([](db::Tx& tx) { return summary(tx); }, db::TxMode::read);
        if (asJson) {
            auto doc = nlohmann::json::array();
            for (const auto& q : list) {
                nlohmann::json reasons = nlohmann::json::object();
                for (std::size_t i = 0; i < kReasons.size(); ++i)
                    reasons[std::string(kReasons[i])] = q.byReason[i];
                doc.push_back({{"qid", q.questionId},
                               {"reports", q.total},
                               {"reasons", reasons},
                               {"first", q.first},
                               {"last", q.last},
                               {"question", questionJson(find(q.questionId))}});
            }
            out << nlohmann::json{{"questions", doc}}.dump(2) << "\n";
            return 0;
        }
        if (list.empty()) {
            out << "No question has been reported.\n";
            return 0;
        }
        out << std::left << std::setw(16) << "question" << std::setw(8) << "reports" << std::setw(6)
            << "wrong" << std::setw(5) << "two" << std::setw(8) << "unclear" << std::setw(10)
            << "offensive" << std::setw(26) << "latest"
            << "text\n";
        for (const auto& q : list) {
            const Question* found = find(q.questionId);
            out << std::left << std::setw(16) << q.questionId << std::setw(8) << q.total
                << std::setw(6) << q.byReason[0] << std::setw(5) << q.byReason[1] << std::setw(8)
                << q.byReason[2] << std::setw(10) << q.byReason[3] << std::setw(26) << q.last
                << (found
                        ? oneLine(textOf(*found), 90) + " (answer: " + oneLine(found->ans, 40) + ")"
                        : std::string("(not in the content)"))
                << "\n";
        }
        return 0;
    } catch (const std::exception& e) {
        err << "kwelmora-server reports: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace kw::server::reports
