#pragma once
#include <map>
#include <string>

namespace kw {

// Shortens large amounts: 2500 -> "2K", 1000000 -> "1M", 1000000000 -> "1B" (integer
// division of the truncated amount, sign kept); smaller amounts in general format with
// up to 7 significant digits (12.5 -> "12.5").
class AbbrevationUtility {
  public:
    // Threshold to suffix, smallest first.
    static const std::map<long long, std::string>& abbrevations();
    static std::string AbbreviateNumber(double number);
};

}  // namespace kw
