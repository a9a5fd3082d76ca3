#pragma once
#include <filesystem>
#include <stdexcept>

namespace kw::desktop {

// One game per data folder: an exclusive lock on "kwelmora.lock" in the folder, held for
// the life of the process. The lock is the operating system's (flock), so it ends with
// the process however the process ends: a crash or a kill leaves nothing stale behind.
class DataFolderLock {
  public:
    // Another process holds the folder's lock.
    class Held : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    // Takes the lock; throws Held when another game has it, std::runtime_error when the
    // lock file cannot be made.
    explicit DataFolderLock(const std::filesystem::path& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    int fd_ = -1;
};

}  // namespace kw::desktop
