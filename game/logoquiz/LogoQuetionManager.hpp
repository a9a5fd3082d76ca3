#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/platform/Image.hpp"

namespace kw {

// The pictures of the opened logo level (LogoQuiz::logoQuizQue), fetched one after another,
// never two at once: LogoImg holds one picture per logo in list order, `count` how many have
// arrived, `ImgCount` how many there are. A picture address of 5 characters or fewer, or a
// fetch that yields no picture, ends the download there: the level does not open. When every
// picture has arrived the grid is built (LogoQuiz::PicturesReady). A download started while
// another runs replaces it; the older one's pictures are dropped.
class LogoQuetionManager : public Behaviour {
  public:
    LogoQuetionManager(World& world, View* host, const nlohmann::json& params);
    ~LogoQuetionManager() override;

    static LogoQuetionManager* inst(World& world);

    std::vector<platform::Image> LogoImg;
    int count = 0;
    int ImgCount = 0;
    bool downloading() const { return downloading_; }

    void DownloadImg();

  private:
    void fetchNext(int run);
    void fail(int run, const std::string& why);

    int run_ = 0;
    bool downloading_ = false;
};

}  // namespace kw
