// Question reports: a player's flag on the question on show, with a reason from a fixed list
// ("wrong_answer", "two_answers", "unclear", "offensive"). The server keeps one report per
// account and question id.
#include "game/engine/World.hpp"
#include "game/net/AnswerTargets.hpp"
#include "game/net/ServerController.hpp"
#include "game/net/detail/Link.hpp"
#include "game/net/detail/ReportAnswers.hpp"

namespace kw {

void ServerController::OnReportQuestionRequest(const std::string& qid, const std::string& reason,
                                               const std::string& mode) {
    net::Request json;
    json["userid"] = net::StoredUserId(world());
    json["qid"] = qid;
    json["reason"] = reason;
    json["mode"] = mode;
    json["language"] = net::StoredLanguage(world());
    net::OnRequestSend(*this, "reqReportQuestion", json);
}

namespace net {

void OnReportQuestionResponse(ServerController& link, const Json& answer) {
    const std::string qid = Text(answer, "qid");
    const bool already = Flag(answer, "already");
    if (auto* report = link.world().instance<QuestionReportTarget>())
        report->OnQuestionReported(qid, already);
}

}  // namespace net
}  // namespace kw
