/*
 * Builds the client's TLS context with protocols below TLS 1.2 switched off and trusted roots
 * taken from a CA file or the system store.
 */
#include "tls.hpp"

#include <stdexcept>

namespace sio::client_detail {

std::shared_ptr<boost::asio::ssl::context> makeClientTlsContext(const std::string& caFile) {
    namespace ssl = boost::asio::ssl;
    auto ctx = std::make_shared<ssl::context>(ssl::context::tls_client);
    ctx->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                     ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
    boost::system::error_code ec;
    if (caFile.empty()) {
        ctx->set_default_verify_paths(ec);
        if (ec) throw std::runtime_error("cannot load the system trust store: " + ec.message());
    } else {
        ctx->load_verify_file(caFile, ec);
        if (ec) throw std::runtime_error("cannot load CA file '" + caFile + "': " + ec.message());
    }
    // Makes the handshake fail when the server's chain does not lead to one of the roots loaded
    // above.
    ctx->set_verify_mode(ssl::verify_peer);
    return ctx;
}

}  // namespace sio::client_detail
