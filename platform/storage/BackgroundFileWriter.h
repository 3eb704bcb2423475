#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Writes a file on a thread of its own, so a flush to a slow disk never
// holds up a frame. Each write goes through write_file_atomically: a crash
// at any point leaves the old file or the new one. Only the newest bytes
// matter, so a write asked for while an earlier one still waits replaces
// it. Destroying the writer finishes every write asked for.
class BackgroundFileWriter {
public:
    // Whether the platform runs threads; a browser page does not, and its
    // files go to memory anyway, so its callers write where they are.
    static constexpr bool available =
#ifdef __EMSCRIPTEN__
        false;
#else
        true;
#endif

    BackgroundFileWriter() = default;
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;
    ~BackgroundFileWriter();

    void write(std::filesystem::path path, std::vector<std::uint8_t> bytes, bool flush_to_disk);
    // Waits until every write asked for so far is done.
    void finish();
    // What went wrong in the writes done since the last call, oldest first.
    std::vector<std::string> take_errors();
    // Writes done so far.
    long long completed() const;

private:
    struct Job {
        std::filesystem::path path;
        std::vector<std::uint8_t> bytes;
        bool flush = true;
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Job> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    long long completed_ = 0;
    std::vector<std::string> errors_;
    std::thread thread_;  // started by the first write
};

}  // namespace engine
