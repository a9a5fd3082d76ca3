#include "game/model/FieldReader.hpp"

#include <cctype>
#include <charconv>

namespace kw::net {

FieldMissing::FieldMissing(std::string field, const std::string& why)
    : std::runtime_error("answer field \"" + field + "\": " + why), field_(std::move(field)) {}

bool Has(const Json& answer, std::string_view name) {
    return answer.is_object() && answer.find(name) != answer.end();
}

const Json& Field(const Json& answer, std::string_view name) {
    if (!answer.is_object()) throw FieldMissing(std::string(name), "the answer is no object");
    auto it = answer.find(name);
    if (it == answer.end()) throw FieldMissing(std::string(name));
    return *it;
}

std::string Render(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

std::string TrimQuotes(std::string text) {
    const auto first = text.find_first_not_of('"');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of('"');
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string Text(const Json& answer, std::string_view name) {
    const Json& value = Field(answer, name);
    // Strings are read decoded: their content, escape sequences resolved.
    if (value.is_string()) return TrimQuotes(value.get<std::string>());
    return TrimQuotes(Render(value));
}

std::optional<int> ParseInt32(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (begin == end) return std::nullopt;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    if (*first == '+') {
        ++first;
        if (first != last && *first == '-') return std::nullopt;
    }
    if (first == last) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

int Integer(const Json& answer, std::string_view name) {
    auto value = ParseInt32(Text(answer, name));
    if (!value) throw FieldMissing(std::string(name), "not an integer");
    return *value;
}

int StrictInteger(const Json& answer, std::string_view name) {
    const Json& field = Field(answer, name);
    if (!field.is_number()) throw FieldMissing(std::string(name), "not a JSON number");
    auto value = ParseInt32(Render(field));
    if (!value) throw FieldMissing(std::string(name), "not a 32-bit integer");
    return *value;
}

bool Flag(const Json& answer, std::string_view name) {
    return Render(Field(answer, name)) == "true";
}

}  // namespace kw::net
