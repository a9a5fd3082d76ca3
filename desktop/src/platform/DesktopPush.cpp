#include "desktop/src/platform/DesktopPush.hpp"

namespace kw::desktop {

void DesktopPush::onToken(std::function<void(const std::string& token)> handler) {
    if (!handler) return;
    queue_.post([handler = std::move(handler), token = token_] { handler(token); });
}

}  // namespace kw::desktop
