#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/net/AnswerTargets.hpp"

namespace kw {

// The screen whose question a player may report: the climb's question screen (ManageQue),
// and the daily round and the match once they implement it. It registers itself
// (`world().setInstance<ReportableQuestion>(this)`) while its screen is shown.
class ReportableQuestion {
  public:
    virtual ~ReportableQuestion() = default;
    // The server's id of the question on show; "" while none is (or it has no id, as the
    // offline questions have not).
    virtual std::string ReportedQuestionId() const = 0;
    // Where it is shown: "climb", "daily" or "match".
    virtual std::string ReportMode() const = 0;
};

// The reasons a report gives, as the server knows them, in the order the panel lists them.
inline constexpr std::array<const char*, 4> kReportReasons = {"wrong_answer", "two_answers",
                                                              "unclear", "offensive"};

// The question report: a flag on the question screen that opens a short choice of reasons;
// a reason sends "reqReportQuestion" for the question shown when the flag was tapped, and the
// panel thanks the player when the server has it. The flag is shown only online, while the
// screen's ReportableQuestion has a question with an id; a question reported once in this run
// says so instead of offering the reasons again. The question clock keeps running.
//
// Its views come from the design fragment "QuestionReport" (assets/fragments/), which a
// screen takes in with `"fragments": ["Shell", "QuestionReport"]`: `Report_btn` (the flag),
// `Report_Panel` with `Report_Title_txt`, the reason buttons `Report_Reason1_btn` to
// `Report_Reason4_btn` (labels `Report_Reason1_txt` ...), `Report_Status_txt` and
// `Report_Close_btn` (label `Report_Close_btn_txt`). It writes its own labels in the
// player's language.
class QuestionReport : public Behaviour, public QuestionReportTarget {
  public:
    QuestionReport(World& world, View* host, const nlohmann::json& params);
    ~QuestionReport() override;

    void bind() override;
    void awake() override;
    void update() override;

    // The flag: opens the reasons for the question on show.
    void Open();
    // Reason 0-3 of kReportReasons: sends the report.
    void Send(int reason);
    void Close();

    // QuestionReportTarget (the server link).
    void OnQuestionReported(const std::string& qid, bool already) override;

    // The question the open panel reports ("" while closed).
    const std::string& PendingQuestion() const { return qid_; }

  private:
    void showStatus(const char* english, const char* hindi);
    void showReasons(bool shown);
    bool canReport() const;

    View* Report_btn = nullptr;
    View* Report_Panel = nullptr;
    View* Report_Status_txt = nullptr;
    std::array<View*, 4> reasons_{};
    std::string qid_;
    std::string mode_;
    bool sent_ = false;
};

}  // namespace kw
