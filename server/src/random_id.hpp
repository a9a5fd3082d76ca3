#pragma once
// Unguessable identifiers from the operating system's CSPRNG.
#include <cstddef>
#include <string>

namespace kw::server {

// 128 random bits as 32 lower-case hex digits.
std::string randomId128();
// `length` characters from an alphabet without look-alike letters (for referral codes).
std::string randomCode(std::size_t length);
// Fills `out` with `size` random bytes; throws std::runtime_error when the CSPRNG fails.
void randomBytes(void* out, std::size_t size);

}  // namespace kw::server
