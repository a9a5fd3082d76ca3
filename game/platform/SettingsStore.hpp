#pragma once
#include <string>

namespace kw::platform {

// Persistent key-value store of texts and integers. Values survive restarts.
// A text key and an integer key of the same name are separate values.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual std::string getString(const std::string& key, const std::string& fallback = "") = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual int getInt(const std::string& key, int fallback = 0) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    // True when the key holds a text or an integer.
    virtual bool hasKey(const std::string& key) = 0;
};

}  // namespace kw::platform
