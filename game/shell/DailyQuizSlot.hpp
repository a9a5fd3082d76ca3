#pragma once
#include <string>

namespace kw {

// The daily-quiz entry of the category list (DailyQuizItem). The category browser makes
// the entry from the template "dailyQuizItem", writes the first main category's name into
// its text "DailyName", and hands the category's id to the behaviour on the entry that
// implements this interface (none yet: the entry then only shows the name).
class DailyQuizSlot {
  public:
    virtual ~DailyQuizSlot() = default;
    virtual void SetDailyId(const std::string& id) = 0;  // DailyId
};

}  // namespace kw
