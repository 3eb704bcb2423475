#pragma once
#include <filesystem>
#include <string>

namespace engine {

// One copy of the game at a time keeps its files in a data folder: two
// copies writing one save would each put back their own progress over the
// other's. The first copy to start takes the folder's lock file and holds it
// for its life; a copy that finds it taken reads the folder but writes
// nothing there.
//
// On the desktop the lock is an advisory lock (flock) on "bottle-lanes.lock"
// in the folder, which the system lets go when the process ends, however it
// ends. In a browser the page takes a Web Lock before the game starts
// (platform/web/storage.js), one per site, so a second tab is the second copy.
class DataFolderLock {
public:
    static constexpr const char* file_name = "bottle-lanes.lock";

    enum class State {
        Owned,          // this copy may write the folder
        HeldElsewhere,  // another copy has it: read, never write
        NotTaken,       // no lock could be made (a read-only folder): nothing to share
    };

    // Takes the lock of `folder`, or finds it taken. `error` says why for
    // NotTaken.
    static DataFolderLock take(const std::filesystem::path& folder, std::string& error);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    // Lets the folder go.
    ~DataFolderLock();

    State state() const { return state_; }
    bool held_elsewhere() const { return state_ == State::HeldElsewhere; }

private:
    DataFolderLock(State state, int fd) : state_(state), fd_(fd) {}
    void release();

    State state_;
    int fd_;
};

}  // namespace engine
