// "reqReportQuestion": a player flags one question with a reason from a fixed list. The
// report is stored per question id, so it covers the English and the Hindi version alike;
// the operator lists them with `kwelmora-server reports`.
#include "server/src/handler_tables.hpp"

#include "server/src/reports/report_lookup.hpp"
#include "server/src/reports/report_store.hpp"

#include <ctime>

namespace kw::server {
namespace {

struct ReportRequest {
    std::string userid, qid, reason, mode, language;
    static const RequestSchema<ReportRequest>& schema() {
        static const auto s =
            RequestSchema<ReportRequest>()
                .text("userid", &ReportRequest::userid, {.allowEmpty = false, .maxLength = 64})
                .text("qid", &ReportRequest::qid, {.allowEmpty = false, .maxLength = 64})
                .text("reason", &ReportRequest::reason, {.allowEmpty = false, .maxLength = 32})
                .text("mode", &ReportRequest::mode, {.required = false, .maxLength = 16})
                .text("language", &ReportRequest::language, {.required = false, .maxLength = 16});
        return s;
    }
};

Reply reportQuestion(RequestContext& ctx, const ReportRequest& req) {
    if (!reports::isReason(req.reason))
        return refuse(ctx, {"unknown_reason", "no such report reason"});
    const std::string mode = req.mode.empty() ? "climb" : req.mode;
    if (!reports::isMode(mode)) return refuse(ctx, {"unknown_mode", "no such mode"});
    const auto catalogue = ctx.server.catalogue();
    if (!catalogue || !reports::findQuestion(*catalogue, req.qid))
        return refuse(ctx, {"unknown_question", "no question has this id"});
    const std::string language = req.language == "hindi" ? "hindi" : "english";
    const reports::NewReport report{req.qid, ctx.account(), req.reason, mode, language};
    const auto filed = ctx.server.store.transact(
        [&](db::Tx& tx) { return reports::file(tx, report, std::time(nullptr)); });
    switch (filed) {
        case reports::Filed::noAccount:
            return refuse(ctx, {"no_account", "no such account"});
        case reports::Filed::overLimit:
            return refuse(ctx, {"report_limit", "the account's reports of the last 24 hours"});
        case reports::Filed::added:
        case reports::Filed::already:
            break;
    }
    const bool already = filed == reports::Filed::already;
    return nlohmann::json{{"status", true},
                          {"msg", already ? "Already reported." : "Report received."},
                          {"qid", req.qid},
                          {"reason", req.reason},
                          {"already", already}};
}

}  // namespace

const HandlerTable& reportHandlers() {
    static const HandlerTable table = {
        route("reqReportQuestion", reportQuestion),
    };
    return table;
}

}  // namespace kw::server
