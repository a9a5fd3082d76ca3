#pragma once
#include <nlohmann/json.hpp>

#include "game/engine/Behaviour.hpp"

namespace kw {

// Small behaviours that screen designs attach to their views for movement and simple
// panel handling (the slide-away of an option row is MoveRightOption). Their fields are
// design parameters of the same names. Times are in seconds; a "step" is a fixed step.

// A scrolling background: every step `offset` grows by step x scrollSpeed and becomes the
// image's horizontal texture offset, carried as the view's value (the texture wraps).
class BGScrolle : public Behaviour {
  public:
    BGScrolle(World& world, View* host, const nlohmann::json& params);
    float scrollSpeed = 0;
    float offset = 0;
    void fixedUpdate() override;
};

// Turns its view every step by `vector3` (degrees per second about x, y, z); a view turns
// in its plane only, so the z rate is the one applied.
class Rotate : public Behaviour {
  public:
    Rotate(World& world, View* host, const nlohmann::json& params);
    float vector3[3] = {0, 0, 0};
    void fixedUpdate() override;
};

// Plays the clip "Star" again and again, each time after 2, 3 or 4 whole seconds drawn at
// random.
class StarAnimation : public Behaviour {
  public:
    using Behaviour::Behaviour;
    void start() override;
};

// The automatic swing of a scroll list between its ends: its horizontal position (the
// scroll view's value, 0 left end, 1 right end) moves by Speed x step, Speed being the
// number of entries in the content (the first child) / 100.
class SrolleEffect : public Behaviour {
  public:
    using Behaviour::Behaviour;
    float Speed = 0;
    bool flag = false;  // moving right
    bool IsCan = false;
    void IsCanScroll(bool b) { IsCan = b; }
    void start() override;
    void fixedUpdate() override;
};

// Hides (Desable) or removes (Destroy) its view; its clips call them with the events
// "Desable" and "Destroy".
class DeActiveAndDestroy : public Behaviour {
  public:
    using Behaviour::Behaviour;
    void Desable();
    void Destroy();
    void bind() override;
};

// Hides its view (a pop-up) when the device's back key is released.
class BackPressToDeActive : public Behaviour {
  public:
    using Behaviour::Behaviour;
    void update() override;
};

// A pulsing decoration: unless `isline`, it turns 45 degrees a second; its scale moves by
// at most speed x frame time toward 1, then toward 0 (only the width for a line), and so on.
class LineManager : public Behaviour {
  public:
    LineManager(World& world, View* host, const nlohmann::json& params);
    float speed = 0;
    bool isline = false;
    bool issmall = false;
    void update() override;
};

}  // namespace kw
