// What mixing the game's sound costs: a second of a shipped tune with eight
// effects playing over it, mixed by SDL_mixer as fast as it can go (SDL's
// file-writing driver with no wait, into /dev/null). The time one iteration
// takes is the share of one core that a second of sound needs: the goal is
// under 1%. Also the service's own per-frame step with a cross-fade running.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/services/MixerAudio.h"
#include "platform/services/SilentAudio.h"
#include "platform/services/SoundLibrary.h"

namespace {

using namespace engine;

std::atomic<long long> mixed_frames{0};

void count_mixed(void*, Uint8*, int bytes) {
    mixed_frames += bytes / 2;  // 16-bit mono
}

AudioSetup shipped(Log& log) {
    AudioSetup setup;
    setup.sounds = SoundLibrary::load_assets(std::filesystem::path(BL_SOURCE_DIR) / "assets", log);
    return setup;
}

void BM_MixOneSecondOfMusicWithEightEffects(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    Log log;
    log.set_echo(false);
    std::string error;
    auto mixer = MixerAudio::open(shipped(log), log, error);
    if (!mixer) {
        state.SkipWithError(error.c_str());
        return;
    }
    mixer->play_music_now(mixer->load_clip("intense_1"));
    const AudioClipHandle jingle = mixer->load_clip("LevelCompleteSFX");
    Mix_SetPostMix(count_mixed, nullptr);
    for (auto _ : state) {
        mixer->play_timed_sound_effect(jingle, 0, true, {});  // stops the last round's
        for (int i = 1; i < 8; ++i) mixer->play_timed_sound_effect(jingle, 0, false, {});
        const long long until = mixed_frames + AudioClip::sample_rate;
        while (mixed_frames < until) std::this_thread::yield();
    }
    Mix_SetPostMix(nullptr, nullptr);
    state.counters["effects_playing"] = mixer->effects_playing();
}
BENCHMARK(BM_MixOneSecondOfMusicWithEightEffects)->Unit(benchmark::kMillisecond)->UseRealTime();

// The audio service's step of one frame while the music cross-fades.
void BM_AudioServiceFrame(benchmark::State& state) {
    Log log;
    log.set_echo(false);
    SilentAudio audio(shipped(log), log);
    const AudioClipHandle a = audio.load_clip("easy_1"), b = audio.load_clip("easy_2");
    bool flip = false;
    for (auto _ : state) {
        if (!audio.music().in_transition()) {
            audio.play_music(flip ? a : b, MusicTransition::CrossFade, 0.3);
            flip = !flip;
        }
        audio.update(1.0 / 60);
    }
}
BENCHMARK(BM_AudioServiceFrame);

}  // namespace
