#pragma once
// Declarative reading of a request object into a typed struct. Each field names its JSON key,
// its member, and its rule; the reader refuses wrong types, missing keys, out-of-range
// numbers and over-long texts. Unset texts may arrive as JSON null or "".
//
//   struct CoinUpdate { std::string userid; std::int64_t coin = 0; };
//   static const auto schema = RequestSchema<CoinUpdate>()
//       .text("userid", &CoinUpdate::userid, {.allowEmpty = false, .maxLength = 64})
//       .integer("coin", &CoinUpdate::coin, {.min = 0, .max = 1000000});
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kw::server {

struct TextRule {
    bool required = true;         // the key must be present
    bool allowEmpty = true;       // null and "" are accepted and read as ""
    std::size_t maxLength = 256;  // in bytes of UTF-8
    // The characters a non-empty value may hold (for example limits::IsIdText); any.
    bool (*accepts)(std::string_view) = nullptr;
};

struct IntRule {
    std::int64_t min = 0;
    std::int64_t max = 0;
    bool required = true;
    std::int64_t fallback = 0;  // the value when an optional key is absent
};

struct FlagRule {
    bool required = true;
    bool fallback = false;
};

template <class T>
class RequestSchema {
  public:
    RequestSchema& text(std::string name, std::string T::*member, TextRule rule = {}) {
        fields_.push_back(
            [name, member, rule](const nlohmann::json& object, T& out) -> std::string {
                auto it = object.find(name);
                if (it == object.end() || it->is_null()) {
                    if (it == object.end() && rule.required)
                        return "missing field \"" + name + "\"";
                    if (!rule.allowEmpty && rule.required) return "field \"" + name + "\" is empty";
                    out.*member = std::string();
                    return {};
                }
                if (!it->is_string()) return "field \"" + name + "\" is not a string";
                const auto& value = it->template get_ref<const std::string&>();
                if (value.empty() && !rule.allowEmpty && rule.required)
                    return "field \"" + name + "\" is empty";
                if (value.size() > rule.maxLength) return "field \"" + name + "\" is too long";
                if (value.find('\0') != std::string::npos)
                    return "field \"" + name + "\" holds a NUL character";
                if (rule.accepts && !value.empty() && !rule.accepts(value))
                    return "field \"" + name + "\" holds characters it may not";
                out.*member = value;
                return {};
            });
        return *this;
    }

    RequestSchema& integer(std::string name, std::int64_t T::*member, IntRule rule) {
        fields_.push_back(
            [name, member, rule](const nlohmann::json& object, T& out) -> std::string {
                auto it = object.find(name);
                if (it == object.end()) {
                    if (rule.required) return "missing field \"" + name + "\"";
                    out.*member = rule.fallback;
                    return {};
                }
                std::int64_t value = 0;
                if (it->is_number_unsigned()) {
                    const auto u = it->template get<std::uint64_t>();
                    if (u > static_cast<std::uint64_t>(rule.max))
                        return "field \"" + name + "\" is out of range";
                    value = static_cast<std::int64_t>(u);
                } else if (it->is_number_integer()) {
                    value = it->template get<std::int64_t>();
                } else {
                    return "field \"" + name + "\" is not an integer";
                }
                if (value < rule.min || value > rule.max)
                    return "field \"" + name + "\" is out of range";
                out.*member = value;
                return {};
            });
        return *this;
    }

    RequestSchema& flag(std::string name, bool T::*member, FlagRule rule = {}) {
        fields_.push_back(
            [name, member, rule](const nlohmann::json& object, T& out) -> std::string {
                auto it = object.find(name);
                if (it == object.end()) {
                    if (rule.required) return "missing field \"" + name + "\"";
                    out.*member = rule.fallback;
                    return {};
                }
                if (!it->is_boolean()) return "field \"" + name + "\" is not a boolean";
                out.*member = it->template get<bool>();
                return {};
            });
        return *this;
    }

    // Reads `object` into `out`; returns "" on success, else why the request is refused.
    std::string read(const nlohmann::json& object, T& out) const {
        if (!object.is_object()) return "the request is not a JSON object";
        for (const auto& field : fields_) {
            std::string error = field(object, out);
            if (!error.empty()) return error;
        }
        return {};
    }

  private:
    std::vector<std::function<std::string(const nlohmann::json&, T&)>> fields_;
};

}  // namespace kw::server
