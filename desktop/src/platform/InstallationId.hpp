#pragma once
#include <filesystem>
#include <string>

#include "game/platform/DebugTools.hpp"

namespace kw::desktop {

// One random identifier per installation, made on first use and kept in the data folder
// (128 bits as 32 lower-case hex digits).
// It is both the device's unique identifier and its network address: the guest account is
// registered under the same id that later guest logins send.
class InstallationId : public platform::DeviceAddress {
  public:
    // Reads the id, or makes and stores a new one; throws std::runtime_error when the
    // data folder cannot hold it.
    explicit InstallationId(const std::filesystem::path& dataDir,
                            const std::string& fileName = "installation-id");

    const std::string& value() const { return id_; }
    std::string macAddress() override { return id_; }

  private:
    std::string id_;
};

}  // namespace kw::desktop
