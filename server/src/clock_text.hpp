#pragma once
#include <string>

namespace kw {
// The current UTC time as "YYYY-MM-DDTHH:MM:SS.mmmZ".
std::string utcNowText();
}  // namespace kw
