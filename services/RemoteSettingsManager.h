#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace game {

// The update prompt and the store links: the prompt shows at start-up when
// a newer version than this build has been announced remotely, and the
// prompts' buttons open store addresses and record that the player has
// dealt with the rating prompt.
class RemoteSettingsManager : public engine::Behaviour {
public:
    std::int32_t CurrentAppVersion = 0;  // this build's version
    std::int32_t Remotevalue = 0;        // the newest version announced; written by the remote settings
    engine::ObjectHandle GameUpdatepanel;

    void start() override { CheckForUpdate(); }

    // Whether the address was handed to the system: a run that cannot open
    // it says so, and the prompt that asked is offered again later.
    bool OnClickOpenUrl(std::string url);
    // The rating prompt is not offered again, in this run or any later one.
    void ratingDone();

private:
    // Once, at start-up: a value arriving later counts at the next scene start.
    void CheckForUpdate();
};

}  // namespace game
