#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

// The picture view: shows the picture at `Url` on its image view. When its element
// starts (is shown for the first time on its screen) it clears the image, and, for an
// address longer than 5 characters, downloads the picture and shows it when the
// download yields one. A short address or a failed download leaves it empty; nothing
// is reported or retried. Set `Url` before the element is first shown.
//
// Design parameters: "Url" (initial address, default ""), "image" (name of the image
// view to fill, default the view it is attached to).
class GetImageFromUrl : public Behaviour, public PictureView {
  public:
    GetImageFromUrl(World& world, View* host, const nlohmann::json& params);
    ~GetImageFromUrl() override;

    std::string Url;
    void SetUrl(const std::string& url) override { Url = url; }

    void bind() override;
    void start() override;

    // The image view it fills.
    View* imageView() const { return image_; }

  private:
    View* image_ = nullptr;
};

}  // namespace kw
