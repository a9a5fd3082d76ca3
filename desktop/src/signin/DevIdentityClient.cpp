#include "desktop/src/signin/DevIdentityClient.hpp"

#include <nlohmann/json.hpp>

namespace kw::desktop {

DevIdentityClient::DevIdentityClient(platform::HttpClient& http, std::string gameServerUrl)
    : http_(http), base_(std::move(gameServerUrl)) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
    base_ += "/dev-idp/";
}

std::string DevIdentityClient::graphBaseUrl() const {
    return base_ + "graph/";
}

std::string DevIdentityClient::percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void DevIdentityClient::signIn(
    const std::string& name,
    std::function<void(std::optional<DevIdentity>, std::string why)> done) {
    http_.get(base_ + "signin?name=" + percentEncode(name),
              [done = std::move(done)](platform::HttpResult result) {
                  if (!result.ok()) {
                      done(std::nullopt, result.error.empty() ? "the identity provider answered " +
                                                                    std::to_string(result.status)
                                                              : result.error);
                      return;
                  }
                  const auto answer = nlohmann::json::parse(result.body, nullptr, false);
                  auto text = [&](const char* key) {
                      return answer.is_object() && answer.contains(key) && answer[key].is_string()
                                 ? answer[key].get<std::string>()
                                 : std::string();
                  };
                  DevIdentity identity{text("userId"), text("name"), text("token")};
                  if (identity.userId.empty() || identity.token.empty()) {
                      done(std::nullopt, "the identity provider's answer has no identity");
                      return;
                  }
                  done(std::move(identity), "");
              });
}

void DevIdentityClient::graphGet(const std::string& query, const std::string& token,
                                 std::function<void(std::string error, std::string body)> done) {
    std::string path = query;
    while (!path.empty() && path.front() == '/') path.erase(path.begin());
    const char joint = path.find('?') == std::string::npos ? '?' : '&';
    http_.get(
        graphBaseUrl() + path + joint + "access_token=" + percentEncode(token),
        [done = std::move(done)](platform::HttpResult result) {
            if (result.ok())
                done("", std::move(result.body));
            else
                done(result.error.empty() ? "HTTP " + std::to_string(result.status) : result.error,
                     std::move(result.body));
        });
}

}  // namespace kw::desktop
