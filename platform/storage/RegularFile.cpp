/*
 * Opens files by name but hands back a descriptor only for a regular file, and builds whole-text
 * writing on that. Both public writers go through write_into() and differ only in their open
 * flags, so they share the file check, the write loop and the error messages.
 */
#include "platform/storage/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::string kind_of_file(unsigned mode) {
    if (S_ISREG(mode)) return "a file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

int open_regular_file(const std::filesystem::path& path, int flags, std::string& error) {
    // O_NONBLOCK makes the open of a pipe return at once (or fail, when it
    // is written to with no reader); it changes nothing for a regular file.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        // stat() below may change errno, so the reason the open failed is kept first.
        const int failure = errno;
        struct stat info {};
        // Some kinds fail in open() itself, as a folder opened for writing does; naming the kind
        // tells more than the system's message.
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            error = "cannot open " + path.string() + ": it is " + kind_of_file(info.st_mode) + ", not a file";
        else
            error = "cannot open " + path.string() + ": " + std::strerror(failure);
        return -1;
    }
    struct stat info {};
    // The open descriptor is checked, not the path, so the answer holds even if the name is
    // replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "cannot open " + path.string() + ": it is " + kind_of_file(info.st_mode) + ", not a file";
        ::close(fd);
        return -1;
    }
    return fd;
}

namespace {

// Writes all of `text` to the regular file `path` opened with `flags`.
bool write_into(const std::filesystem::path& path, int flags, std::string_view text, std::string& error) {
    const int fd = open_regular_file(path, flags, error);
    if (fd < 0) return false;
    std::size_t done = 0;
    // One write may take only part: if 4 of 10 bytes go out, the next round asks for 6 from offset
    // 4. Empty text skips the loop, yet the file has been made or emptied by the open.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + path.string() + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only on close.
    if (::close(fd) != 0) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool append_to_regular_file(const std::filesystem::path& path, std::string_view text, std::string& error) {
    return write_into(path, O_WRONLY | O_APPEND | O_CREAT, text, error);
}

bool write_regular_file(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    // O_TRUNC drops the old contents at the open, so a failure after it leaves the file short.
    return write_into(path, O_WRONLY | O_CREAT | O_TRUNC, bytes, error);
}

}  // namespace engine
