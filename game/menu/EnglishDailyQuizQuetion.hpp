#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/model/OfflineRecords.hpp"

namespace kw {

// The offline question pool of the "Off_Level" screen: read from the shipped resource
// when the screen starts, then the sub-category object ("SubcatObj", which carries
// SubCategory) is shown so that the sub-categories are filled only once the pool is in.
// A pool that cannot be read is logged and leaves the object hidden.
class EnglishDailyQuizQuetion : public Behaviour {
  public:
    static constexpr const char* kPoolPath = "englishque/englishque.json";
    static constexpr const char* kHindiPoolPath = "englishque/englishque_hi.json";
    // The pool of the player's language: the Hindi twin in Hindi.
    static const char* PoolPath(World& world);

    EnglishDailyQuizQuetion(World& world, View* host, const nlohmann::json& params);
    ~EnglishDailyQuizQuetion() override;

    static EnglishDailyQuizQuetion* instance(World& world);

    std::vector<QueList> Eng_Que;

    void GetEnglishQuetion();

    void bind() override;
    void start() override;

  private:
    View* SubcatObj = nullptr;
};

}  // namespace kw
