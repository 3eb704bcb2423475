/*
 * Takes, moves and gives up the lock on a data folder. take() answers with one of three states; on
 * the desktop only Owned comes with an open descriptor, and that descriptor is the lock. Moves
 * therefore hand it over and leave -1 behind, and release() closes what is left. The browser build
 * asks the page instead and holds no descriptor.
 */
#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserStorage.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

DataFolderLock DataFolderLock::take(const std::filesystem::path&, std::string&) {
    return {web::another_tab_owns_storage() ? State::HeldElsewhere : State::Owned, -1};
}

#else

DataFolderLock DataFolderLock::take(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path path = folder / file_name;
    // Never follows a link: the lock is this folder's, not a file elsewhere.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return {State::NotTaken, -1};
    }
    int result;
    // LOCK_NB makes a lock held by another copy come back as EWOULDBLOCK instead of waiting; only
    // an interrupting signal is worth another try.
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return {State::Owned, fd};
    // Saved first, as close() may change errno.
    const int failure = errno;
    ::close(fd);
    if (failure == EWOULDBLOCK) return {State::HeldElsewhere, -1};
    error = "cannot lock " + path.string() + ": " + std::strerror(failure);
    return {State::NotTaken, -1};
}

#endif

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : state_(other.state_), fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // Without this the old descriptor would leak and its folder stay locked.
        release();
        state_ = other.state_;
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    release();
}

// Closing the file lets the lock go; the file stays for the next copy.
void DataFolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
