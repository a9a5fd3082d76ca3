/*
 * Provides what a test needs to play an identity provider on the local machine: signing keys that
 * publish themselves as JWKs and sign JWTs, a throwaway CA with a server certificate, and an HTTPS
 * server that answers through a handler. The server takes its certificate and key as PEM text,
 * runs one accepting thread and one thread per connection, and serves one request on each
 * connection. Those threads share the request counts, the list of threads and the stop signal
 * under one mutex, and the destructor waits for all of them.
 */
#include "tests/server/identity/identity_stand_in.hpp"

#include "server/src/identity/jwt.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/ecdsa.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace kwtest {
using kw::server::base64UrlEncode;

namespace {

// Reads one number of a key as big-endian bytes. A positive `pad` fixes the width and fills with
// zeros on the left; 0 gives the shortest form, so the RSA exponent 65537 becomes the three bytes
// 01 00 01.
std::string bnBytes(EVP_PKEY* key, const char* name, int pad) {
    BIGNUM* bn = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &bn) != 1) throw std::runtime_error("key parameter");
    std::string out(pad > 0 ? static_cast<std::size_t>(pad) : BN_num_bytes(bn), '\0');
    BN_bn2binpad(bn, reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(out.size()));
    BN_free(bn);
    return out;
}

std::string pemOf(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    // The pointer leads into the BIO's own memory, so the text is copied before the BIO is freed.
    std::string out(data, static_cast<std::size_t>(n));
    BIO_free(bio);
    return out;
}

std::string pemOf(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    // No cipher and no passphrase: the PEM is plain, and TlsStandIn can load it without asking for
    // one.
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<std::size_t>(n));
    BIO_free(bio);
    return out;
}

void addExt(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("certificate extension");
    // X509_add_ext stores a copy, so the extension made here is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Makes a certificate valid from an hour ago until a day from now. A null issuer makes it
// self-signed, and issuerKey must then be the key of the subject. The caller frees the result.
X509* makeCert(EVP_PKEY* subjectKey, const char* cn, X509* issuer, EVP_PKEY* issuerKey, long serial,
               bool ca) {
    X509* cert = X509_new();
    // The field counts from 0, so 2 means version 3, the one that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, subjectKey);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    // The subject has to be set first, because a self-signed certificate copies its issuer from
    // it.
    X509_set_issuer_name(cert, X509_get_subject_name(issuer ? issuer : cert));
    if (ca) {
        addExt(cert, issuer ? issuer : cert, NID_basic_constraints, "critical,CA:TRUE");
        addExt(cert, issuer ? issuer : cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExt(cert, issuer, NID_basic_constraints, "critical,CA:FALSE");
        addExt(cert, issuer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        addExt(cert, issuer, NID_ext_key_usage, "serverAuth");
    }
    // Comes last, since the signature covers all fields and extensions set above.
    X509_sign(cert, issuerKey, EVP_sha256());
    return cert;
}

}  // namespace

SigningKey SigningKey::rsa(std::string kid) {
    SigningKey k;
    k.kid_ = std::move(kid);
    k.alg_ = "RS256";
    k.key_.reset(EVP_RSA_gen(2048), EVP_PKEY_free);
    return k;
}

SigningKey SigningKey::ec(std::string kid) {
    SigningKey k;
    k.kid_ = std::move(kid);
    k.alg_ = "ES256";
    k.key_.reset(EVP_EC_gen("P-256"), EVP_PKEY_free);
    return k;
}

// Gives only the public half of the key, under the same kid that sign() writes in the header, so
// that a verifier can match the two.
nlohmann::json SigningKey::jwk() const {
    nlohmann::json j = {{"kid", kid_}, {"alg", alg_}, {"use", "sig"}};
    if (alg_ == "RS256") {
        j["kty"] = "RSA";
        j["n"] = base64UrlEncode(bnBytes(key_.get(), OSSL_PKEY_PARAM_RSA_N, 0));
        j["e"] = base64UrlEncode(bnBytes(key_.get(), OSSL_PKEY_PARAM_RSA_E, 0));
    } else {
        j["kty"] = "EC";
        j["crv"] = "P-256";
        // P-256 coordinates are always 32 bytes in a JWK; without the padding a coordinate that
        // starts with a zero byte would come out too short.
        j["x"] = base64UrlEncode(bnBytes(key_.get(), OSSL_PKEY_PARAM_EC_PUB_X, 32));
        j["y"] = base64UrlEncode(bnBytes(key_.get(), OSSL_PKEY_PARAM_EC_PUB_Y, 32));
    }
    return j;
}

std::string SigningKey::sign(const nlohmann::json& payload, const nlohmann::json& header) const {
    nlohmann::json h = {{"alg", alg_}, {"kid", kid_}, {"typ", "JWT"}};
    // Fields given by the caller replace or extend the defaults, which lets a test send a header
    // that does not match the key. The signature itself still follows alg_.
    if (header.is_object()) h.update(header);
    const std::string input = base64UrlEncode(h.dump()) + "." + base64UrlEncode(payload.dump());
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    std::size_t len = 0;
    EVP_DigestSignInit(md, nullptr, EVP_sha256(), nullptr, key_.get());
    // The first call only asks for the largest size. The second signs and sets the true length,
    // which for ECDSA varies, hence the resize after it.
    EVP_DigestSign(md, nullptr, &len, reinterpret_cast<const unsigned char*>(input.data()),
                   input.size());
    std::string sig(len, '\0');
    EVP_DigestSign(md, reinterpret_cast<unsigned char*>(sig.data()), &len,
                   reinterpret_cast<const unsigned char*>(input.data()), input.size());
    EVP_MD_CTX_free(md);
    sig.resize(len);
    // OpenSSL returns an ECDSA signature in DER, but ES256 in a JWT is r and s side by side: r in
    // bytes 0 to 31 and s in bytes 32 to 63, each padded with zeros on the left.
    if (alg_ == "ES256") {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(sig.data());
        ECDSA_SIG* s = d2i_ECDSA_SIG(nullptr, &p, static_cast<long>(sig.size()));
        std::string raw(64, '\0');
        BN_bn2binpad(ECDSA_SIG_get0_r(s), reinterpret_cast<unsigned char*>(raw.data()), 32);
        BN_bn2binpad(ECDSA_SIG_get0_s(s), reinterpret_cast<unsigned char*>(raw.data()) + 32, 32);
        ECDSA_SIG_free(s);
        sig = raw;
    }
    return input + "." + base64UrlEncode(sig);
}

// `cn` names the CA, while the server certificate is always for the loopback address. The CA's key
// is dropped at the end, so nothing more can be signed by this CA.
TestPki TestPki::make(const std::string& cn) {
    EVP_PKEY* caKey = EVP_EC_gen("P-256");
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* ca = makeCert(caKey, cn.c_str(), nullptr, caKey, 1, true);
    X509* cert = makeCert(key, "127.0.0.1", ca, caKey, 2, false);
    TestPki pki{pemOf(ca), pemOf(cert), pemOf(key)};
    X509_free(cert);
    X509_free(ca);
    EVP_PKEY_free(key);
    EVP_PKEY_free(caKey);
    return pki;
}

// The mutex guards `connections` and `counts`, and `stopped` wakes the handlers that hang.
// `stopping` is atomic because the accepting thread reads it without the lock.
struct TlsStandIn::Impl {
    Handler handler;
    SSL_CTX* ctx = nullptr;
    int listenFd = -1;
    std::atomic<bool> stopping{false};
    std::thread acceptor;
    std::mutex mutex;
    std::condition_variable stopped;
    std::vector<std::thread> connections;
    std::map<std::string, int> counts;
};

TlsStandIn::TlsStandIn(const TestPki& pki, Handler handler) : impl_(std::make_unique<Impl>()) {
    impl_->handler = std::move(handler);
    impl_->ctx = SSL_CTX_new(TLS_server_method());
    BIO* certBio = BIO_new_mem_buf(pki.certPem.data(), static_cast<int>(pki.certPem.size()));
    X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    BIO_free(certBio);
    BIO* keyBio = BIO_new_mem_buf(pki.keyPem.data(), static_cast<int>(pki.keyPem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    BIO_free(keyBio);
    if (!cert || !key || SSL_CTX_use_certificate(impl_->ctx, cert) != 1 ||
        SSL_CTX_use_PrivateKey(impl_->ctx, key) != 1)
        throw std::runtime_error("stand-in certificate");
    // The context holds its own references to both, so these can be released.
    X509_free(cert);
    EVP_PKEY_free(key);

    impl_->listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, which lets the system pick a free one; getsockname below reads it back for
    // port_.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(impl_->listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(impl_->listenFd, 64) != 0)
        throw std::runtime_error("stand-in listen");
    socklen_t len = sizeof addr;
    ::getsockname(impl_->listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    impl_->acceptor = std::thread([this] {
        for (;;) {
            const int fd = ::accept4(impl_->listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            // Looked at before the result of accept, so the call woken by the destructor ends the
            // thread instead of trying again.
            if (impl_->stopping) {
                if (fd >= 0) ::close(fd);
                return;
            }
            if (fd < 0) continue;
            std::lock_guard lock(impl_->mutex);
            impl_->connections.emplace_back([this, fd] { serve(fd); });
        }
    });
}

// Sets the flag, wakes the hanging responses and the accepting thread, and then waits for all
// threads. The context is freed last because the connections use it.
TlsStandIn::~TlsStandIn() {
    impl_->stopping = true;
    {
        // Notifying under the mutex means that a connection between its check of `stopping` and
        // its wait cannot miss the signal.
        std::lock_guard lock(impl_->mutex);
        impl_->stopped.notify_all();
    }
    ::shutdown(impl_->listenFd, SHUT_RDWR);
    // The accepting thread is joined before the socket is closed and before the list is taken, so
    // no connection can be added afterwards.
    impl_->acceptor.join();
    ::close(impl_->listenFd);
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(impl_->mutex);
        // The threads are moved out and joined without the lock, since a running serve() needs the
        // mutex to count its request.
        threads.swap(impl_->connections);
    }
    for (auto& t : threads) t.join();
    SSL_CTX_free(impl_->ctx);
}

int TlsStandIn::count(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->counts.find(path);
    return it == impl_->counts.end() ? 0 : it->second;
}

void TlsStandIn::serve(int fd) {
    SSL* ssl = SSL_new(impl_->ctx);
    SSL_set_fd(ssl, fd);
    // A client that stays silent for five seconds ends the read, so the destructor does not wait
    // for it forever.
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    if (SSL_accept(ssl) == 1) {
        std::string raw;
        char buf[8192];
        std::size_t headEnd = std::string::npos;
        StandInRequest req;
        std::size_t need = 0;
        for (;;) {
            const int n = SSL_read(ssl, buf, sizeof buf);
            // Covers a closed connection, an error and the timeout. Without a complete head
            // nothing is answered; with one, the handler gets whatever part of the body arrived.
            if (n <= 0) break;
            raw.append(buf, static_cast<std::size_t>(n));
            if (headEnd == std::string::npos) {
                headEnd = raw.find("\r\n\r\n");
                if (headEnd == std::string::npos) continue;
                const std::string head = raw.substr(0, headEnd);
                // "GET /keys?v=1 HTTP/1.1" gives the method "GET" and the target "/keys?v=1"; the
                // count below is kept under "/keys".
                const auto sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
                req.method = head.substr(0, sp1);
                req.target = head.substr(sp1 + 1, sp2 - sp1 - 1);
                std::size_t pos = head.find("\r\n");
                // Each turn starts at the line break before a header. The last header has none
                // after it, so eol is npos and the loop ends.
                while (pos != std::string::npos && pos < head.size()) {
                    pos += 2;
                    auto eol = head.find("\r\n", pos);
                    const std::string line = head.substr(pos, eol - pos);
                    const auto colon = line.find(':');
                    if (colon != std::string::npos) {
                        std::string name = line.substr(0, colon);
                        // Header names ignore case, so they are stored in lower case; handlers
                        // must look them up that way, as the content-length lookup does.
                        for (char& c : name) c = static_cast<char>(std::tolower(c));
                        std::string value = line.substr(colon + 1);
                        while (!value.empty() && value[0] == ' ') value.erase(0, 1);
                        req.headers[name] = value;
                    }
                    pos = eol;
                }
                need = req.headers.count("content-length")
                           ? std::stoul(req.headers["content-length"])
                           : 0;
            }
            // The 4 is the blank line: with a head of 40 bytes and a content-length of 10, reading
            // stops at 54 bytes.
            if (raw.size() >= headEnd + 4 + need) break;
        }
        if (headEnd != std::string::npos) {
            req.body = raw.substr(headEnd + 4, need);
            const std::string path = req.target.substr(0, req.target.find('?'));
            {
                std::lock_guard lock(impl_->mutex);
                // Counted before the handler runs, so a request left hanging is counted too. The
                // lock is released first, which means handlers of several connections may run at
                // the same time.
                ++impl_->counts[path];
            }
            StandInResponse res = impl_->handler(req);
            if (res.hang) {
                std::unique_lock lock(impl_->mutex);
                impl_->stopped.wait(lock, [&] { return impl_->stopping.load(); });
            } else {
                std::string out = "HTTP/1.1 " + std::to_string(res.status) + " X\r\n";
                if (!res.headers.count("Content-Type"))
                    res.headers["Content-Type"] = "application/json";
                // Length and connection are set here whatever the handler gave, while its own
                // Content-Type is kept.
                res.headers["Content-Length"] = std::to_string(res.body.size());
                res.headers["Connection"] = "close";
                for (const auto& [k, v] : res.headers) out += k + ": " + v + "\r\n";
                out += "\r\n" + res.body;
                std::size_t sent = 0;
                while (sent < out.size()) {
                    const int n =
                        SSL_write(ssl, out.data() + sent, static_cast<int>(out.size() - sent));
                    if (n <= 0) break;
                    sent += static_cast<std::size_t>(n);
                }
                SSL_shutdown(ssl);
            }
        }
    }
    SSL_free(ssl);
    ::close(fd);
}

}  // namespace kwtest
