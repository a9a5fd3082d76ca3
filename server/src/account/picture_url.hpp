#pragma once
// Picture addresses that players send: the social network's picture address carries the
// player's access token as its "access_token" parameter. The server reads the token from it
// and keeps only the address without it.
#include <optional>
#include <string>

namespace kw::server {

// The decoded value of the first `name` parameter of a query ("a=1&b=2"); '+' reads as a
// space. Nothing when the parameter is absent or malformed.
std::optional<std::string> queryValue(const std::string& query, const std::string& name);

// The "access_token" parameter of a picture address, or "".
std::string accessTokenOf(const std::string& url);

// The address as the server may keep and show it: an http or https address without any
// "access_token" parameter and without a fragment. "" for anything else (another scheme,
// spaces or control characters, over 1024 bytes), and "" when `secret` (if not empty) still
// appears in what is left.
std::string storablePictureUrl(const std::string& url, const std::string& secret = {});

}  // namespace kw::server
