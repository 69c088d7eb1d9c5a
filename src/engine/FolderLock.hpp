#pragma once
// The data folder's lock: an advisory lock on "sprout.lock" in the folder,
// held for as long as the game runs there. Two games on one folder would
// remove each other's temporary files and break each other's saves; the
// second finds the lock held and does not start. The lock goes with the
// process, so a killed game never leaves the folder locked.

#include <string>

namespace sprout::engine {

inline constexpr const char* kLockFile = "sprout.lock";

class FolderLock {
public:
    enum class State {
        held,         // this game holds the folder
        busy,         // another game holds it
        unavailable,  // no lock file can be made there (a read-only folder): nothing to guard
    };

    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::unavailable;
};

}  // namespace sprout::engine
