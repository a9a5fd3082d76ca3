#pragma once
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The readers of the server's wire forms (answers) and of the shipped JSON resources. They
// keep the namespace `net` of the wire: net::Text(answer, "userid").
namespace kw::net {

using Json = nlohmann::json;

// A field an answer handler needs is absent or cannot be read the way the message says.
// The answer dispatcher of the server link (game/net) catches it: the handler stops at that field,
// keeps what it did before, and nothing is shown.
class FieldMissing : public std::runtime_error {
  public:
    explicit FieldMissing(std::string field, const std::string& why = "missing");
    const std::string& field() const { return field_; }

  private:
    std::string field_;
};

// The field `name` of the object `answer`; throws FieldMissing when `answer` is no
// object or has no such field.
const Json& Field(const Json& answer, std::string_view name);
bool Has(const Json& answer, std::string_view name);

// The field's JSON text with every leading and trailing double quote removed. A string
// gives its content with its escape sequences decoded ("a\"b" gives a"b); a number or
// a boolean gives its JSON form ("12", "true"); null gives "null".
std::string Text(const Json& answer, std::string_view name);
// Text() parsed as a signed 32-bit decimal integer ("12", "-3", a JSON 12 or "12").
int Integer(const Json& answer, std::string_view name);
// The field's JSON text, quotes kept, parsed as a 32-bit decimal integer: the field
// must be a JSON integer number; a quoted number is unreadable.
int StrictInteger(const Json& answer, std::string_view name);
// True exactly when the field's JSON text is "true" (the JSON boolean true). The JSON
// string "true" renders with its quotes and counts as false.
bool Flag(const Json& answer, std::string_view name);

// Parses a signed 32-bit decimal integer: optional surrounding white space, an
// optional sign, digits. Nothing else; no overflow.
std::optional<int> ParseInt32(std::string_view text);

// Record reading: a whole answer, or one object of it, read by field name into a typed
// record. Each record type provides `void from_json(const Json&, T&)` built from
// RecordField(), so that fields the JSON lacks (or holds in another JSON type) keep
// the record's defaults and unknown fields are ignored.
template <class T>
T Record(const Json& value, std::string_view name = "record") {
    if (!value.is_object()) throw FieldMissing(std::string(name), "not an object");
    T out{};
    from_json(value, out);
    return out;
}
// Record() of the field `name` of `answer`.
template <class T>
T RecordOf(const Json& answer, std::string_view name) {
    return Record<T>(Field(answer, name), name);
}

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
bool ReadRecordValue(const Json& v, T& out);

template <class T>
bool ReadRecordValue(const Json& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (!v.is_number_integer()) return false;
        const auto n = v.get<std::int64_t>();
        if (n < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            n > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) return false;
        out = v.get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type inner{};
        if (!ReadRecordValue(v, inner)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!v.is_array()) return false;
        T list;
        for (const auto& item : v) {
            typename T::value_type element{};
            if (ReadRecordValue(item, element)) list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    } else {
        if (!v.is_object()) return false;
        from_json(v, out);
        return true;
    }
}
}  // namespace detail

// Reads one field of a record: sets `out` when the JSON has the field in a fitting
// type, else leaves the default. Lists keep the elements that read.
template <class T>
void RecordField(const Json& object, std::string_view name, T& out) {
    if (!object.is_object()) return;
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    detail::ReadRecordValue(*it, out);
}

// Renders a JSON value as one line of text for the log; never throws (invalid UTF-8
// is replaced).
std::string Render(const Json& value);

}  // namespace kw::net
