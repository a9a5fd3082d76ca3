#include "game/shell/AbbrevationUtility.hpp"

#include <cmath>
#include <cstdio>

namespace kw {

const std::map<long long, std::string>& AbbrevationUtility::abbrevations() {
    static const std::map<long long, std::string> table = {
        {1000LL, "K"}, {1000000LL, "M"}, {1000000000LL, "B"}};
    return table;
}

std::string AbbrevationUtility::AbbreviateNumber(double number) {
    const auto& table = abbrevations();
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        if (!(std::fabs(number) >= static_cast<double>(it->first))) continue;
        const double whole = std::trunc(number);
        // Amounts beyond the range of a 64-bit integer are divided as reals.
        if (std::fabs(whole) < 9.0e18) {
            const long long quotient = static_cast<long long>(whole) / it->first;
            return std::to_string(quotient) + it->second;
        }
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", std::trunc(whole / static_cast<double>(it->first)));
        return buf + it->second;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", number);
    return buf;
}

}  // namespace kw
