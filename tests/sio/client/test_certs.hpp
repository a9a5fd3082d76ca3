/*
 * Creates two key pairs, a self-signed authority and a server certificate signed by it, and writes
 * as PEM files what a TLS client and server need. The authority comes first because its name, key
 * identifier and private key go into making the server's certificate. A failed check throws, so a
 * test stops there and does not go on with half-made files.
 */
#pragma once

// Makes a throwaway certificate authority and a server certificate signed by it.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace sio_test {

// The client is given caFile, and the server the other two.
struct TestCertificates {
    std::filesystem::path caFile;    // the authority's certificate
    std::filesystem::path certFile;  // the server's certificate
    std::filesystem::path keyFile;   // the server's private key
};

namespace detail {

inline void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

// `value` is written as in an OpenSSL configuration file, for example "critical,CA:TRUE".
inline void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context supplies the certificates from which "hash" and "keyid" are worked out, so the
    // subject's public key has to be set before this is called.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    // The certificate takes a copy, so the original is freed here. The -1 appends it after the
    // existing extensions.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Without an issuer the result is a self-signed authority, otherwise a server certificate. The
// caller owns what is returned and frees it with X509_free().
inline X509* makeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                      long serial) {
    X509* cert = X509_new();
    check(cert != nullptr, "X509_new");
    // The field counts from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Begins an hour in the past, so that a small difference between clocks does not make the
    // certificate not yet valid. It ends seven days from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7 * 24 * 3600);
    X509_set_pubkey(cert, key);
    // Points into the certificate, so the entry added next changes the certificate directly and
    // nothing has to be freed.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : cert;
    // The authority needs this too: "keyid" below copies the issuer's key identifier into the
    // server's certificate, and that would fail if the issuer had none.
    addExtension(cert, signer, NID_subject_key_identifier, "hash");
    if (!issuer) {
        // Verification accepts a certificate as an issuer only if it is marked as an authority and
        // may sign others.
        addExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert, signer, NID_basic_constraints, "CA:FALSE");
        addExtension(cert, signer, NID_authority_key_identifier, "keyid");
        addExtension(cert, signer, NID_ext_key_usage, "serverAuth");
        // Only the loopback address: a client that asks for "localhost" must refuse it.
        addExtension(cert, signer, NID_subject_alt_name, "IP:127.0.0.1");
    }
    // Signed last, because the signature covers everything set above. X509_sign() returns the
    // signature's size, or 0 on failure.
    check(X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "X509_sign");
    return cert;
}

inline void writeCert(const std::filesystem::path& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "w");
    check(f != nullptr, "open certificate file");
    // The result is kept until the file is closed, since check() may throw and would leave it
    // open.
    bool ok = PEM_write_X509(f, cert) == 1;
    std::fclose(f);
    check(ok, "write certificate");
}

inline void writeKey(const std::filesystem::path& path, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "w");
    check(f != nullptr, "open key file");
    // No cipher is given, so the key is written unencrypted and the server needs no passphrase to
    // load it.
    bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(f);
    check(ok, "write key");
}

}  // namespace detail

// Writes ca.pem, server.pem and server-key.pem into `dir`. The server certificate names
// IP 127.0.0.1 only.
inline TestCertificates makeTestCertificates(const std::filesystem::path& dir) {
    EVP_PKEY* caKey = EVP_EC_gen("P-256");
    EVP_PKEY* serverKey = EVP_EC_gen("P-256");
    detail::check(caKey && serverKey, "key generation");
    X509* ca = detail::makeCert(caKey, "Kwelmora Test Authority", nullptr, nullptr, 1);
    // Serial numbers must differ among the certificates of one issuer, hence 1 for the authority
    // and 2 here.
    X509* server = detail::makeCert(serverKey, "kwelmora-test-server", ca, caKey, 2);
    TestCertificates out{dir / "ca.pem", dir / "server.pem", dir / "server-key.pem"};
    detail::writeCert(out.caFile, ca);
    detail::writeCert(out.certFile, server);
    detail::writeKey(out.keyFile, serverKey);
    // Callers get just the paths, so the objects can go now. The authority's private key was not
    // written out and is lost with them.
    X509_free(server);
    X509_free(ca);
    EVP_PKEY_free(serverKey);
    EVP_PKEY_free(caKey);
    return out;
}

}  // namespace sio_test
