#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/Behaviour.hpp"

namespace kw {

// One entry of the logo level list: the level's icon (downloaded by the picture view on
// it), its name, its progress (a count followed by "/10" and a bar of 0 to 10), and a lock.
// Its button opens the level (LogoQuiz::OpenLevel) unless it is locked.
//
// Views below its own: the image "LevelIcon" (with a picture view), the texts "LevelName"
// and "LevelCounter", the slider "levelSlider", the image "LockImg", the button
// "LevelItem_btn".
class LogoQuizLevelitem : public Behaviour {
  public:
    enum class State { Completed, Current, Locked };

    LogoQuizLevelitem(World& world, View* host, const nlohmann::json& params);

    View* Icon = nullptr;
    View* Name = nullptr;
    View* Counter = nullptr;
    View* levelSlider = nullptr;
    View* LockImg = nullptr;
    View* Button = nullptr;
    bool IsLock = false;
    int Index = 0;

    // Fills the entry: level `index` with its icon address and name, in `state`, with
    // `solved` logos when it is the current level.
    void Show(int index, const std::string& src, const std::string& name, State state, int solved);
    void OpenLevel();

    void bind() override;
};

}  // namespace kw
