#pragma once
// The settings of the production identity verifier: where the provider publishes its signing
// keys and its token-inspection endpoint, the issuer and the client ids that its tokens must
// name, and how long a call to it may take. The inspection endpoint's client secret is a
// Secret of ServerConfig (`idp_client_secret`), never one of these.
#include <string>
#include <vector>

namespace kw::server {

struct IdentitySettings {
    std::string issuer;                         // the `iss` every ID token must carry
    std::string jwksUrl;                        // https address of the provider's published keys
    std::vector<std::string> clientIds;         // accepted audiences (this game's client ids)
    std::string introspectionUrl;               // https token-inspection endpoint (RFC 7662)
    std::string introspectionClientId;          // who this server is at that endpoint
    std::string caFile;                         // PEM file of trusted CAs; empty: the system's
    int timeoutMs = 5000;                       // bound of one call to the provider
    int clockSkewSeconds = 60;                  // allowed difference of clocks for exp/nbf/iat
    std::size_t maxDocumentBytes = 256 * 1024;  // bound of a key set or an inspection answer

    // Whether anything names a provider; without it a production server has no verifier.
    bool configured() const { return !jwksUrl.empty() || !introspectionUrl.empty(); }
};

// The names of the settings above, for the file, the environment (KWELMORA_ + upper case)
// and the flags.
extern const char* const kIdentitySettingNames[];
extern const std::size_t kIdentitySettingCount;

// Applies the setting `name` if it is one of the above (returns false otherwise); throws
// ConfigError with `what` in its message for a malformed value.
bool applyIdentitySetting(IdentitySettings& settings, const std::string& name,
                          const std::string& value, const std::string& what);

// Why the settings cannot work together ("" when they can): an address that is not https,
// keys without an issuer or a client id, an inspection endpoint without a client id.
std::string identitySettingsProblem(const IdentitySettings& settings);

}  // namespace kw::server
