#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/storage/RegularFile.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserStorage.h"
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string describe(const std::string& what, const fs::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// False on a read error or when the file holds more than `max_bytes`.
bool read_all(int fd, std::vector<std::uint8_t>& bytes, std::uintmax_t max_bytes, bool& too_large) {
    std::uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (bytes.size() + static_cast<std::size_t>(n) > max_bytes) {
            too_large = true;
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

void sync_folder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool replace_with(const fs::path& path, std::span<const std::uint8_t> bytes, bool flush_to_disk, std::string& error) {
    // One temporary name per process, so two games sharing a folder never
    // write into the same temporary file.
    fs::path temp = path;
    temp += ".tmp" + std::to_string(::getpid());
    // Whatever stands under the temporary name (a pipe left there) is never
    // waited on.
    int fd = open_regular_file(temp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, error);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes);
    if (ok && flush_to_disk) ok = ::fsync(fd) == 0;
    if (!ok) error = describe("cannot write", temp);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = describe("cannot close", temp);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = describe("cannot replace", path);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (flush_to_disk) sync_folder(path.parent_path());
    return true;
}

fs::path numbered(const fs::path& newest, int n) {
    fs::path copy = newest;
    copy += "." + std::to_string(n);
    return copy;
}

bool exists_at_all(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The writer of a temporary file named "<base>.tmp<pid>" (any base when
// `base` is empty): its pid, or 0 when `name` is no such file's name.
pid_t temporary_writer(const std::string& name, const std::string& base) {
    const std::size_t mark = base.empty() ? name.rfind(".tmp") : base.size();
    if (mark == std::string::npos || mark == 0) return 0;
    if (!base.empty() && name.compare(0, mark, base) != 0) return 0;
    if (name.compare(mark, 4, ".tmp") != 0) return 0;
    const std::string pid_text = name.substr(mark + 4);
    if (pid_text.empty() || pid_text.size() > 9 || pid_text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return static_cast<pid_t>(std::stol(pid_text));
}

int remove_stale_temporaries_of(const fs::path& folder, const std::string& base) {
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const pid_t pid = temporary_writer(entry.path().filename().string(), base);
        if (pid <= 0) continue;
        // A writer that still runs may be about to rename its file.
        if (::kill(pid, 0) == 0 || errno == EPERM) continue;
        // Only files: a folder that happens to have such a name is not ours.
        std::error_code gone;
        if (fs::is_directory(entry.symlink_status(gone))) continue;
        if (fs::remove(entry.path(), gone)) ++removed;
    }
    return removed;
}

}  // namespace

// Why `path` cannot be opened for reading, checked without opening it.
std::optional<std::string> not_readable_as_file(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISREG(info.st_mode)) return std::nullopt;
        return "cannot read " + path.string() + ": it is " + kind_of_file(info.st_mode) + ", not a file";
    }
    const int failure = errno;
    struct stat link {};
    if (failure == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        return "cannot read " + path.string() + ": it is a link to a file that does not exist";
    errno = failure;
    return describe("cannot open", path);
}

fs::path follow_links(const fs::path& path) {
    fs::path at = path;
    // As many links as the system itself follows before giving up.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec)) || ec) return at;
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) return at;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return at;
}

bool write_file_atomically(const fs::path& path, std::span<const std::uint8_t> bytes, bool flush_to_disk,
                           std::string& error) {
    // A player who links the file elsewhere (a synced folder) expects that
    // file to change, not the link to become a file of its own.
    const bool ok = replace_with(follow_links(path), bytes, flush_to_disk, error);
#ifdef __EMSCRIPTEN__
    if (ok) web::save_to_browser_storage();
#endif
    return ok;
}

int remove_stale_temporaries(const fs::path& linked) {
    const fs::path path = follow_links(linked);
    return remove_stale_temporaries_of(path.parent_path(), path.filename().string());
}

int remove_stale_temporaries_in(const fs::path& folder) {
    return remove_stale_temporaries_of(folder, {});
}

bool read_whole_file(const fs::path& path, std::vector<std::uint8_t>& bytes, std::string& error,
                     std::uintmax_t max_bytes) {
    // Plain reads, not a stream: a stream's buffer throws on a read error,
    // and nothing may throw out of here. A named pipe or a device is never
    // opened for a blocking read: the game would wait on it for ever.
    bytes.clear();
    if (auto why = not_readable_as_file(path)) {
        error = *why;
        return false;
    }
    int fd = open_regular_file(path, O_RDONLY, error);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = describe("cannot read", path);
        ::close(fd);
        return false;
    }
    bool too_large = static_cast<std::uintmax_t>(info.st_size) > max_bytes;
    bool ok = !too_large && read_all(fd, bytes, max_bytes, too_large);
    if (too_large)
        error = "cannot read " + path.string() + ": larger than " + std::to_string(max_bytes) + " bytes";
    else if (!ok)
        error = describe("cannot read", path);
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

bool folder_is_writable(const fs::path& folder, std::string& error) {
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return true;
    error = describe("cannot write into", folder);
    return false;
}

bool keep_copy(const fs::path& newest, std::span<const std::uint8_t> bytes, int kept, std::string& error) {
    std::error_code ec;
    if (kept > 1) {
        const fs::path oldest = numbered(newest, kept - 1);
        if (exists_at_all(oldest) && !fs::remove(oldest, ec)) {
            error = "cannot remove the oldest copy " + oldest.string() + ": " + ec.message();
            return false;
        }
        for (int n = kept - 1; n >= 1; --n) {
            const fs::path from = n == 1 ? newest : numbered(newest, n - 1);
            if (!exists_at_all(from)) continue;
            fs::rename(from, numbered(newest, n), ec);
            if (ec) {
                error = "cannot move the copy " + from.string() + " aside: " + ec.message();
                return false;
            }
        }
    }
    return replace_with(newest, bytes, true, error);
}

}  // namespace engine
