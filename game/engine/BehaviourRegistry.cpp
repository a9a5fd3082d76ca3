#include "game/engine/BehaviourRegistry.hpp"

#include <stdexcept>

#include "game/engine/Behaviour.hpp"

namespace kw {

BehaviourRegistry& BehaviourRegistry::global() {
    static BehaviourRegistry registry;
    return registry;
}

void BehaviourRegistry::add(const std::string& name, Factory factory) {
    factories_[name] = std::move(factory);
}

bool BehaviourRegistry::has(const std::string& name) const {
    return factories_.count(name) > 0;
}

std::unique_ptr<Behaviour> BehaviourRegistry::create(const std::string& name, World& world,
                                                     View* host,
                                                     const nlohmann::json& params) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) throw std::invalid_argument("unknown behaviour \"" + name + "\"");
    return it->second(world, host, params);
}

std::vector<std::string> BehaviourRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : factories_) out.push_back(name);
    return out;
}

}  // namespace kw
