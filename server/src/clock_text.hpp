#pragma once
#include <string>

namespace kw::server {
// The current UTC time as "YYYY-MM-DDTHH:MM:SS.mmmZ".
std::string utcNowText();
}  // namespace kw::server
