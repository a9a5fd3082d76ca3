#include "game/shell/QuestionReport.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/Language.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/HindiLabel.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(QuestionReport);

namespace {

// The questions reported in this run, so that the flag says so on a second tap.
struct ReportedQuestions {
    std::set<std::string> ids;
};

struct Label {
    const char* view;
    const char* english;
    const char* hindi;
};

constexpr Label kLabels[] = {
    {"Report_Title_txt", "What is wrong with this question?", "इस सवाल में क्या गलत है?"},
    {"Report_Reason1_txt", "The answer is wrong", "उत्तर गलत है"},
    {"Report_Reason2_txt", "Two answers are right", "दो उत्तर सही हैं"},
    {"Report_Reason3_txt", "The question is unclear", "सवाल स्पष्ट नहीं है"},
    {"Report_Reason4_txt", "It is offensive", "यह आपत्तिजनक है"},
    {"Report_Close_btn_txt", "Close", "बंद करें"},
};

constexpr double kCloseAfterThanks = 2.0;

}  // namespace

QuestionReport::QuestionReport(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<QuestionReportTarget>(this);
}

QuestionReport::~QuestionReport() {
    world().clearInstance<QuestionReportTarget>(this);
}

void QuestionReport::bind() {
    Screen& s = screen();
    Report_btn = &s.button("Report_btn");
    Report_Panel = &s.view("Report_Panel");
    Report_Status_txt = &s.text("Report_Status_txt");
    for (std::size_t i = 0; i < reasons_.size(); ++i) {
        reasons_[i] = &s.button("Report_Reason" + std::to_string(i + 1) + "_btn");
        const int reason = static_cast<int>(i);
        reasons_[i]->onClick.add([this, reason] { Send(reason); });
    }
    for (const Label& label : kLabels) s.text(label.view);
    Report_btn->onClick.add([this] { Open(); });
    s.button("Report_Close_btn").onClick.add([this] { Close(); });
}

void QuestionReport::awake() {
    const bool hindi = language::IsHindi(world());
    for (const Label& label : kLabels) {
        View& text = screen().text(label.view);
        if (hindi)
            hindi::SetLabel(text, label.hindi);
        else
            text.setText(label.english);
    }
    Report_Status_txt->setText("");
    Report_btn->setActive(canReport());
}

bool QuestionReport::canReport() const {
    if (world().settings().getString(keys::GameMode, "") != kOnline) return false;
    const auto* question = world().instance<ReportableQuestion>();
    return question && !question->ReportedQuestionId().empty();
}

void QuestionReport::update() {
    const bool shown = canReport();
    if (Report_btn->activeSelf() != shown) Report_btn->setActive(shown);
}

void QuestionReport::showStatus(const char* english, const char* hindi) {
    if (language::IsHindi(world()))
        hindi::SetLabel(*Report_Status_txt, hindi);
    else
        Report_Status_txt->setText(english);
}

void QuestionReport::showReasons(bool shown) {
    for (View* reason : reasons_) reason->setActive(shown);
}

void QuestionReport::Open() {
    if (!canReport()) return;
    const auto* question = world().instance<ReportableQuestion>();
    qid_ = question->ReportedQuestionId();
    mode_ = question->ReportMode();
    sent_ = false;
    stopAllTasks();
    const bool before = world().shared<ReportedQuestions>().ids.count(qid_) > 0;
    showReasons(!before);
    if (before)
        showStatus("You have reported this question. Thank you!",
                   "आप इस सवाल की शिकायत कर चुके हैं। धन्यवाद!");
    else
        Report_Status_txt->setText("");
    Report_Panel->setActive(true);
}

void QuestionReport::Send(int reason) {
    if (qid_.empty() || sent_ || reason < 0 || reason >= static_cast<int>(kReportReasons.size()))
        return;
    auto* server = ServerController::inst(world());
    if (!server) {
        world().log().write("QuestionReport: no server link for the report");
        return;
    }
    sent_ = true;
    showReasons(false);
    showStatus("Sending...", "भेजा जा रहा है...");
    server->OnReportQuestionRequest(qid_, kReportReasons[static_cast<std::size_t>(reason)], mode_);
}

void QuestionReport::OnQuestionReported(const std::string& qid, bool already) {
    world().shared<ReportedQuestions>().ids.insert(qid);
    if (qid != qid_ || !Report_Panel->activeSelf()) return;
    if (already)
        showStatus("You have reported this question. Thank you!",
                   "आप इस सवाल की शिकायत कर चुके हैं। धन्यवाद!");
    else
        showStatus("Thank you! We will check this question.", "धन्यवाद! हम इस सवाल की जाँच करेंगे।");
    invoke(kCloseAfterThanks, [this] { Close(); });
}

void QuestionReport::Close() {
    stopAllTasks();
    Report_Panel->setActive(false);
    qid_.clear();
    sent_ = false;
}

}  // namespace kw
