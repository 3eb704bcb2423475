/*
 * Hands file writes to one thread through a single waiting slot, with one mutex guarding the slot,
 * the flags, the count and the errors. write() fills the slot and starts the thread on first use;
 * run() empties it, writes without holding the lock and then records the outcome. One condition
 * variable wakes both the worker and finish().
 */
#include "platform/storage/BackgroundFileWriter.h"

#include <utility>

#include "platform/storage/AtomicFile.h"

namespace engine {

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundFileWriter::write(std::filesystem::path path, std::vector<std::uint8_t> bytes, bool flush_to_disk) {
    {
        std::lock_guard lock(mutex_);
        waiting_ = Job{std::move(path), std::move(bytes), flush_to_disk};
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void BackgroundFileWriter::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

std::vector<std::string> BackgroundFileWriter::take_errors() {
    std::lock_guard lock(mutex_);
    return std::exchange(errors_, {});
}

long long BackgroundFileWriter::completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

// The last write asked for is done before the thread ends.
void BackgroundFileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_) return;
        Job job = std::move(*waiting_);
        waiting_.reset();
        // Set before the lock is let go: otherwise finish() would see an empty slot and return
        // while the file is still being written.
        busy_ = true;
        lock.unlock();
        std::string error;
        const bool ok = write_file_atomically(job.path, job.bytes, job.flush, error);
        lock.lock();
        busy_ = false;
        // Failed writes count too; one replaced while waiting does not.
        ++completed_;
        if (!ok) errors_.push_back(std::move(error));
        changed_.notify_all();
    }
}

}  // namespace engine
