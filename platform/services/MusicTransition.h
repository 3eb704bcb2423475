#pragma once

namespace engine {

// How background music changes to a new clip.
enum class MusicTransition {
    Immediate,      // the new clip replaces the old one at once
    FadeOutThenIn,  // the old clip fades out over the first half, the new fades in over the second
    CrossFade,      // the old fades out while the new fades in, over the whole time
};

const char* to_string(MusicTransition kind);

}  // namespace engine
