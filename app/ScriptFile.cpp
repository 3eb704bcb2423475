/*
 * The path is opened once and the descriptor, not the path, is then asked for its type and size,
 * so what was checked is the same file that is read. The size limit is applied twice: to the
 * reported size before reading, and to the bytes gathered while reading. Every refusal fills
 * `error` and returns false.
 */
#include "app/ScriptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log/Printable.h"

namespace app {
namespace {

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Closes the descriptor however the read ends.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        // A failed open leaves -1 here, and there is nothing to close.
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool read_script_file(const std::filesystem::path& file, std::size_t max_bytes, std::string& text, std::string& error) {
    const std::string name = engine::printable(file.string());
    // Without O_NONBLOCK, opening a pipe waits for a writer: never check after it.
    FileDescriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (in.fd < 0) {
        error = "cannot read the script " + name + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) {
        error = "cannot read the script " + name + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "the script " + name + " is " + kind_of(info.st_mode) + ", not a script file";
        return false;
    }
    const std::string too_large =
        "the script " + name + " is larger than " + std::to_string(max_bytes) + " bytes, more than any script needs";
    if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
        error = too_large;
        return false;
    }
    // Refusals above leave the caller's text untouched; a failure from here on can leave part of
    // the file in it.
    text.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        // A signal interrupted the read before any byte arrived, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read the script " + name + ": " + std::strerror(errno);
            return false;
        }
        if (n == 0) return true;
        text.append(buffer, static_cast<std::size_t>(n));
        // A file of exactly max_bytes passes. With a limit of 1048576, 64 full buffers fit and one
        // more byte is refused, so text outgrows the limit by at most one buffer.
        if (text.size() > max_bytes) {  // it grew while being read
            error = too_large;
            return false;
        }
    }
}

}  // namespace app
