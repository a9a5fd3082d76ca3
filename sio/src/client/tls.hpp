#pragma once

#include <boost/asio/ssl/context.hpp>
#include <memory>
#include <string>

namespace sio::client_detail {

// A TLS client context that verifies the server's chain against `caFile` (PEM), or against
// the system's trust store when `caFile` is empty. Throws std::runtime_error when the CA file
// cannot be loaded.
std::shared_ptr<boost::asio::ssl::context> makeClientTlsContext(const std::string& caFile);

}  // namespace sio::client_detail
