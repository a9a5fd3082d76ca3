#pragma once
// A local stand-in for an identity provider in the verifier tests: OpenSSL-made signing keys
// (RSA 2048 and EC P-256) that sign ID tokens, a throwaway CA with a certificate for 127.0.0.1,
// and a small HTTPS server on a free loopback port whose answers the test decides.
#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace kwtest {

class SigningKey {
  public:
    static SigningKey rsa(std::string kid);
    static SigningKey ec(std::string kid);
    // The public JWK ({"kty", "kid", "alg", "use", ...}).
    nlohmann::json jwk() const;
    // A compact JWT of `payload`, signed with this key; `header` adds to or overrides
    // {"alg", "kid", "typ"}.
    std::string sign(const nlohmann::json& payload, const nlohmann::json& header = {}) const;
    const std::string& kid() const { return kid_; }
    const std::string& alg() const { return alg_; }
    EVP_PKEY* key() const { return key_.get(); }

  private:
    std::string kid_, alg_;
    std::shared_ptr<EVP_PKEY> key_;
};

// A CA and a certificate it signed for 127.0.0.1 and localhost, as PEM texts.
struct TestPki {
    std::string caPem;
    std::string certPem;
    std::string keyPem;
    static TestPki make(const std::string& cn = "Kwelmora test CA");
};

struct StandInRequest {
    std::string method, target, body;
    std::map<std::string, std::string> headers;  // names in lower case
};

struct StandInResponse {
    int status = 200;
    std::string body = {};
    std::map<std::string, std::string> headers = {};
    bool hang = false;  // never answer (until the stand-in stops)
};

class TlsStandIn {
  public:
    using Handler = std::function<StandInResponse(const StandInRequest&)>;
    TlsStandIn(const TestPki& pki, Handler handler);
    ~TlsStandIn();
    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Requests served per path (the target without its query).
    int count(const std::string& path) const;

  private:
    void serve(int fd);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace kwtest
