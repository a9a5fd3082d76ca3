#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kw {

class Behaviour;
class View;
class World;

// Behaviour types by the name screen designs use for them.
class BehaviourRegistry {
  public:
    using Factory =
        std::function<std::unique_ptr<Behaviour>(World&, View* host, const nlohmann::json& params)>;

    static BehaviourRegistry& global();
    void add(const std::string& name, Factory factory);
    bool has(const std::string& name) const;
    // Throws std::invalid_argument for an unknown name.
    std::unique_ptr<Behaviour> create(const std::string& name, World& world, View* host,
                                      const nlohmann::json& params) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, Factory> factories_;
};

template <class T>
struct BehaviourRegistration {
    explicit BehaviourRegistration(const char* name) {
        BehaviourRegistry::global().add(name,
                                        [](World& world, View* host, const nlohmann::json& params) {
                                            T* object = new T(world, host, params);
                                            object->setIdentity(static_cast<const void*>(object));
                                            return std::unique_ptr<Behaviour>(object);
                                        });
    }
};

}  // namespace kw

// Registers a behaviour type under its class name; place once in the type's .cpp file.
#define KW_REGISTER_BEHAVIOUR(Type) \
    static const ::kw::BehaviourRegistration<Type> kw_registration_##Type(#Type)
