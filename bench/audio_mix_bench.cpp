// What mixing the game's sound costs: a second of a shipped tune
// cross-fading into another, with eight effects playing over them, mixed by
// the game's own mixer in the device's buffers of 1024 frames (its mix
// function alone, no device). The time one iteration takes is the share of
// one core that a second of sound needs: the goal is under 1%. Also the
// service's own per-frame step with a cross-fade running.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/services/SilentAudio.h"
#include "platform/services/SoundDevice.h"
#include "platform/services/SoundLibrary.h"
#include "platform/services/SoundMaker.h"
#include "platform/services/VoiceMixer.h"

namespace {

using namespace engine;

AudioSetup shipped(Log& log) {
    AudioSetup setup;
    setup.sounds = SoundLibrary::load_assets(std::filesystem::path(BL_SOURCE_DIR) / "assets", log);
    return setup;
}

// A shipped clip's samples, as the mixer plays them.
std::vector<std::int16_t> made(const SoundLibrary& sounds, const char* name) {
    const AudioClipHandle clip = sounds.find(name);
    return clip ? SoundMaker::mono_samples(*clip) : std::vector<std::int16_t>{};
}

void BM_MixOneSecondOfMusicWithEightEffects(benchmark::State& state) {
    Log log;
    log.set_echo(false);
    const SoundLibrary sounds = shipped(log).sounds;
    const auto tune = made(sounds, "intense_1"), next = made(sounds, "intense_2");
    const auto jingle = made(sounds, "LevelCompleteSFX");
    if (tune.empty() || next.empty() || jingle.empty()) {
        state.SkipWithError("a shipped clip is missing");
        return;
    }
    VoiceMixer mixer(2);
    mixer.loop(0, {tune.data(), tune.size()}, 1);
    mixer.loop(1, {next.data(), next.size()}, 0);
    std::vector<std::int16_t> buffer(SoundDevice::frames_per_buffer);
    double effects_heard = 0;
    for (auto _ : state) {
        mixer.halt_effects();  // the last round's
        for (int i = 0; i < 8; ++i) mixer.play_once({jingle.data(), jingle.size()}, 0.8f, jingle.size());
        // A cross-fade over the second, its volumes moved with every buffer.
        const int buffers =
            (AudioClip::sample_rate + SoundDevice::frames_per_buffer - 1) / SoundDevice::frames_per_buffer;
        std::size_t left = AudioClip::sample_rate;
        for (int b = 0; b < buffers; ++b) {
            const float share = static_cast<float>(b) / static_cast<float>(buffers);
            mixer.set_volume(0, 1 - share, SoundDevice::frames_per_buffer);
            mixer.set_volume(1, share, SoundDevice::frames_per_buffer);
            const std::size_t n = std::min(left, buffer.size());
            mixer.mix(buffer.data(), n);
            left -= n;
            if (b == 0) effects_heard += mixer.effects_playing();
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    const double effects = effects_heard / static_cast<double>(state.iterations());
    state.counters["effects_playing"] = effects;
    state.counters["seconds_mixed"] =
        static_cast<double>(mixer.frames_mixed()) / AudioClip::sample_rate / static_cast<double>(state.iterations());
    if (effects < 8) state.SkipWithError("the effects did not all play");
}
BENCHMARK(BM_MixOneSecondOfMusicWithEightEffects)->Unit(benchmark::kMillisecond);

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
