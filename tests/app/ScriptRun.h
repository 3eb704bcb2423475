#pragma once
#include <memory>

#include "app/GameHost.h"
#include "tests/support/TempFolder.h"

namespace app {

// A game run and the folder it plays in. The game goes first, so the folder
// is removed only once its save writer has finished.
struct ScriptRun {
    std::unique_ptr<test_support::TempFolder> folder;
    std::unique_ptr<GameHost> host;

    ScriptRun() = default;
    ScriptRun(ScriptRun&&) = default;
    ScriptRun& operator=(ScriptRun&& other) noexcept {
        host.reset();
        folder = std::move(other.folder);
        host = std::move(other.host);
        return *this;
    }
    ~ScriptRun() { host.reset(); }

    GameHost* operator->() const { return host.get(); }
    GameHost& operator*() const { return *host; }
};

}  // namespace app
