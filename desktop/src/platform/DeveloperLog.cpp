#include "desktop/src/platform/DeveloperLog.hpp"

#include <cstdio>

namespace kw::desktop {

void DeveloperLog::write(const std::string& line) {
    if (echo_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    recent_.push_back(line);
    while (recent_.size() > 500) recent_.pop_front();
    if (onLine) onLine(line);
}

}  // namespace kw::desktop
