/*
 * Reports whether the network seems usable, assuming it is unless told otherwise.
 */
#include "desktop/src/platform/Reachability.hpp"

#include <QNetworkInformation>

namespace kw::desktop {

Reachability::Reachability(bool forcedOffline) : forcedOffline_(forcedOffline) {
    // When forced offline, no backend is loaded, as its answer would not be used.
    if (!forcedOffline_)
        backend_ =
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
}

bool Reachability::reachable() const {
    if (forcedOffline_) return false;
    if (!backend_ || !QNetworkInformation::instance()) return true;
    const auto state = QNetworkInformation::instance()->reachability();
    // Only a definite disconnection counts; an unknown or local-only state is still reachable.
    return state != QNetworkInformation::Reachability::Disconnected;
}

}  // namespace kw::desktop
