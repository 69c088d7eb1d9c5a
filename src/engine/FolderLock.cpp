/*
 * Takes an exclusive lock on a file in the folder without waiting, and keeps the descriptor open
 * because closing it gives the lock up.
 */
#include "engine/FolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "engine/FileStore.hpp"

namespace sprout::engine {

FolderLock::FolderLock(const std::string& folder) {
    const std::string path = join_path(folder, kLockFile);
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::held;
        return;
    }
    // errno is read before close, which could overwrite it.
    state_ = errno == EWOULDBLOCK ? State::busy : State::unavailable;
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace sprout::engine
