#pragma once
#include "game/engine/Behaviour.hpp"

namespace kw {

// The Qureka portal button: a click on its view (or on the button named by the design
// parameter "button") runs the full visit (network check, visit counter, web view).
class Qureka : public Behaviour {
  public:
    Qureka(World& world, View* host, const nlohmann::json& params);
    void OpenQureka();
    void bind() override;
};

// Elements that open their portal as soon as they start, on a panel the player opens:
// no network check and no visit counter.
class OpenGamezop : public Behaviour {
  public:
    OpenGamezop(World& world, View* host, const nlohmann::json& params);
    void start() override;
};

class OpenQureka : public Behaviour {
  public:
    OpenQureka(World& world, View* host, const nlohmann::json& params);
    void start() override;
};

}  // namespace kw
