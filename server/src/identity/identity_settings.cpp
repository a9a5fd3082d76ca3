/*
 * Turns named text settings into the fields of IdentitySettings and checks that they fit together.
 * applyIdentitySetting sees one name and value at a time, so it can judge only that value. Rules
 * that span several fields are left to identitySettingsProblem, which therefore has to run after
 * the last setting is applied.
 */
#include "server/src/identity/identity_settings.hpp"

#include "server/src/config.hpp"

#include <charconv>

namespace kw::server {

const char* const kIdentitySettingNames[] = {"idp_issuer",
                                             "idp_jwks_url",
                                             "idp_client_ids",
                                             "idp_introspection_url",
                                             "idp_introspection_client_id",
                                             "idp_ca_file",
                                             "idp_timeout_ms",
                                             "idp_clock_skew_seconds"};
const std::size_t kIdentitySettingCount = std::size(kIdentitySettingNames);

namespace {

// std::from_chars stops at the first character that is not part of the number, so requiring ptr to
// reach the end turns away "5000ms". Text that overflows an int fails through ec, and both bounds
// are themselves accepted.
int parseBounded(const std::string& text, const std::string& what, int min, int max) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max)
        throw ConfigError(what + ": expected an integer from " + std::to_string(min) + " to " +
                          std::to_string(max) + ", got \"" + text + "\"");
    return value;
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const auto end = comma == std::string::npos ? text.size() : comma;
        // Empty items are dropped and spaces are kept: "a,,b," gives "a" and "b", while "a, b"
        // gives "a" and " b".
        if (end > start) out.push_back(text.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

bool isHttps(const std::string& url) {
    // The prefix is 8 characters long, so the bare scheme without a host fails.
    return url.rfind("https://", 0) == 0 && url.size() > 8;
}

}  // namespace

bool applyIdentitySetting(IdentitySettings& settings, const std::string& name,
                          const std::string& value, const std::string& what) {
    if (name == "idp_issuer") {
        settings.issuer = value;
    } else if (name == "idp_jwks_url") {
        settings.jwksUrl = value;
    } else if (name == "idp_client_ids") {
        settings.clientIds = splitList(value);
    } else if (name == "idp_introspection_url") {
        settings.introspectionUrl = value;
    } else if (name == "idp_introspection_client_id") {
        settings.introspectionClientId = value;
    } else if (name == "idp_ca_file") {
        settings.caFile = value;
    } else if (name == "idp_timeout_ms") {
        settings.timeoutMs = parseBounded(value, what, 100, 60000);
    } else if (name == "idp_clock_skew_seconds") {
        settings.clockSkewSeconds = parseBounded(value, what, 0, 600);
    } else if (name == "idp_client_secret") {
        // The name is recognised only to be turned down with a message that leaves the value out;
        // otherwise it would return false like an unknown name.
        throw ConfigError(what +
                          ": secrets are not accepted here; use KWELMORA_IDP_CLIENT_SECRET "
                          "or idp_client_secret_file");
    } else {
        return false;
    }
    return true;
}

// Returns the first problem found. Each endpoint's rules apply only when its address is set, so
// settings that name no provider give "" too.
std::string identitySettingsProblem(const IdentitySettings& s) {
    if (!s.jwksUrl.empty()) {
        if (!isHttps(s.jwksUrl)) return "idp_jwks_url: expected an https:// address";
        if (s.issuer.empty()) return "idp_jwks_url needs idp_issuer";
        if (s.clientIds.empty()) return "idp_jwks_url needs idp_client_ids";
    }
    if (!s.introspectionUrl.empty()) {
        if (!isHttps(s.introspectionUrl))
            return "idp_introspection_url: expected an https:// address";
        if (s.introspectionClientId.empty())
            return "idp_introspection_url needs idp_introspection_client_id";
    }
    return "";
}

}  // namespace kw::server
