#pragma once
#include <nlohmann/json.hpp>

#include "game/engine/Behaviour.hpp"
#include "game/engine/Coroutine.hpp"

namespace kw {

// Builds the online category list of the "Level" screen one second after it starts: the
// daily-quiz entry for main category 0 and one main-category button for each further one,
// in the server's order (MainManuManagamentStatics::mainCatLists). Vertical scrolling of
// the list (the interactable state of MainCatScrollRect) is switched on for more than two
// categories. The loading panel is shown meanwhile. An empty list builds nothing. Each
// entry shows its category's name and picture (the picture view on its image downloads
// the picture).
//
// Views: the list "content", the scroll view "MainCatScrollRect"; templates "mainCatItem"
// (carrying MainCatItem, with the text "MainCatItem_txt" and the image "MainCatItem_img")
// and "dailyQuizItem" (with the text "DailyName" and the image "DailyImg"); the images
// carry a picture view (GetImageFromUrl) where the picture is to be shown.
class MainCatCreate : public Behaviour {
  public:
    MainCatCreate(World& world, View* host, const nlohmann::json& params);

    void bind() override;
    void start() override;

  private:
    Co Build();

    View* content = nullptr;
    View* MainCatScrollRect = nullptr;
};

}  // namespace kw
