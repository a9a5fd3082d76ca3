#pragma once

#include <string>

namespace sio::engineio {

// 20 URL-safe characters from 15 cryptographically random bytes (session and socket ids).
std::string randomId();

}  // namespace sio::engineio
