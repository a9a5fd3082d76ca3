#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/engine/Listeners.hpp"
#include "game/platform/Image.hpp"

namespace kw {

class Screen;
class View;
using ViewPtr = std::shared_ptr<View>;

enum class ViewKind {
    Node,
    Panel,
    Text,
    Image,
    Button,
    Slider,
    Input,
    Scroll,
    Toggle,
    List,
    Template
};

ViewKind viewKindFromName(const std::string& name);  // throws std::invalid_argument
const char* viewKindName(ViewKind kind);

// A named animation clip whose timing the logic depends on. Events fire when the
// clip's time passes them.
struct AnimationClip {
    struct Event {
        double time = 0;
        std::string name;
    };
    std::string name;
    double duration = 0;
    std::vector<Event> events;
};

struct PointerEvent {
    float x = 0, y = 0;    // position in design pixels
    float dx = 0, dy = 0;  // movement since the last event
};

// One node of a screen's view tree. It carries only what the logic reads or changes;
// the front end draws it and reports input on it. Every change is reported to the
// screen's observer with the name of the property.
class View : public std::enable_shared_from_this<View> {
  public:
    View(std::string name, ViewKind kind);

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    ViewKind kind() const { return kind_; }
    View* parent() const { return parent_; }
    const std::vector<ViewPtr>& children() const { return children_; }
    View* child(std::size_t index) const;  // nullptr when out of range
    Screen* screen() const { return screen_; }
    // The first descendant (depth first) with this name, or nullptr.
    View* find(const std::string& name);
    // Design data of the view that the logic may read (e.g. a template's extra fields).
    const nlohmann::json& data() const { return data_; }
    // The behaviours the design attaches to this view: [{"type": "...", ...params}].
    const nlohmann::json& behaviourSpecs() const { return behaviours_; }

    // Activity: a view is shown when it and every ancestor are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    bool interactable() const { return interactable_; }
    void setInteractable(bool value);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // The most an input view takes, in bytes of UTF-8 (0: no limit). Typed text beyond it is
    // cut at the last whole character, and the front end is told even when the cut text is
    // the one it already had.
    std::size_t maxLength() const { return maxLength_; }
    void setMaxLength(std::size_t bytes);
    // Colour as "#RRGGBB" or "#RRGGBBAA"; empty means the design's own.
    const std::string& color() const { return color_; }
    void setColor(const std::string& color);
    // A font choice for the text; empty is the default face, "legacy" the converted Hindi face.
    const std::string& font() const { return font_; }
    void setFont(const std::string& font);

    const platform::Image& image() const { return image_; }
    void setImage(const platform::Image& image);
    float fillAmount() const { return fill_; }
    void setFillAmount(float fill);

    // Slider value and range; scroll views use value as the horizontal normalised position.
    float value() const { return value_; }
    void setValue(float value);  // clamps to the range for sliders and raises valueChanged
    void setValueWithoutNotify(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);

    bool isOn() const { return on_; }
    void setIsOn(bool on);  // raises toggled when it changes

    // Transform as the logic drives it.
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float x, float y);
    float posX() const { return posX_; }
    float posY() const { return posY_; }
    void setPosition(float x, float y);
    float rotation() const { return rotation_; }
    void setRotation(float degrees);

    // Listener lists the logic binds; the front end's input raises them.
    Listeners<> onClick;
    Listeners<float> onValueChanged;
    Listeners<bool> onToggled;
    Listeners<const std::string&> onTextChanged;
    Listeners<const std::string&> onEndEdit;
    Listeners<const PointerEvent&> onBeginDrag;
    Listeners<const PointerEvent&> onDrag;
    Listeners<const PointerEvent&> onEndDrag;

    // Input from the front end. Ignored while the view is not shown or not interactable.
    bool click();
    void typeText(
        const std::string& text);  // sets the text (cut to maxLength), raises onTextChanged
    void endEdit();
    void beginDrag(const PointerEvent& e);
    void drag(const PointerEvent& e);
    void endDrag(const PointerEvent& e);

    // Animation clips. play() restarts the clip from 0; the screen's frame loop advances it.
    const std::vector<AnimationClip>& clips() const { return clips_; }
    const AnimationClip* clip(const std::string& name) const;
    bool play(const std::string& clipName);  // false when the view has no such clip
    void stopClip();
    const std::string& playingClip() const { return playing_; }
    double clipTime() const { return clipTime_; }
    double clipProgress() const;  // 0..1
    // Raised with the event name as the clip passes an event, and with "" when it ends.
    Listeners<const std::string&> onClipEvent;
    void advanceClip(double dt);

    // Tree building (loader and template instantiation).
    View& addChild(ViewPtr child);
    void removeChild(View* child);
    ViewPtr cloneTree() const;
    void setData(nlohmann::json data) { data_ = std::move(data); }
    void setBehaviourSpecs(nlohmann::json specs) { behaviours_ = std::move(specs); }
    void addClip(AnimationClip clip) { clips_.push_back(std::move(clip)); }
    void attach(Screen* screen, int& nextId);
    void detach();

  private:
    void changed(const char* property);

    int id_ = 0;
    std::string name_;
    ViewKind kind_;
    View* parent_ = nullptr;
    Screen* screen_ = nullptr;
    std::vector<ViewPtr> children_;
    nlohmann::json data_;
    nlohmann::json behaviours_ = nlohmann::json::array();

    bool active_ = true;
    bool interactable_ = true;
    std::string text_;
    std::size_t maxLength_ = 0;
    std::string color_;
    std::string font_;
    platform::Image image_;
    float fill_ = 1;
    float value_ = 0, min_ = 0, max_ = 1;
    bool on_ = false;
    float scaleX_ = 1, scaleY_ = 1, posX_ = 0, posY_ = 0, rotation_ = 0;

    std::vector<AnimationClip> clips_;
    std::string playing_;
    double clipTime_ = 0;
};

}  // namespace kw
