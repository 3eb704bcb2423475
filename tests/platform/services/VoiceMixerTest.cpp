/*
 * Checks the mixing of 16-bit samples by rendering short buffers and reading chosen frames. Music
 * loops on the reserved low channels and one-shot effects take the channels above them. A mix call
 * moves the voices on, so the order of starts, volume changes, halts and mixes decides what a
 * buffer holds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/services/VoiceMixer.h"

namespace engine {
namespace {

std::vector<std::int16_t> steady(std::int16_t value, std::size_t frames) {
    return std::vector<std::int16_t>(frames, value);
}

// Points at the vector's own data, so the tests pass named vectors declared before the mixer,
// which therefore outlive it.
VoiceMixer::Samples of(const std::vector<std::int16_t>& pcm) {
    return {pcm.data(), pcm.size()};
}

std::vector<std::int16_t> mixed(VoiceMixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(frames, 12345);  // what was there before must not show
    mixer.mix(out.data(), out.size());
    return out;
}

// Each case sets up a mixer with two music channels, mixes `frames` and
// expects the samples at a few places.
struct MixCase {
    std::string name;
    std::function<void(VoiceMixer&)> play;
    std::size_t frames;
    std::vector<std::pair<std::size_t, std::int16_t>> expected;  // frame, sample
};

TEST(VoiceMixerTest, MixesTheTableOfCases) {
    // Two voices at 3277 sum to 6554, well inside 16 bits. Two at 30000 would make 60000 and are
    // held at 32767, and two at -30000 are held at -32768.
    const auto loud = steady(30000, 400), quiet = steady(-30000, 400), tenth = steady(3277, 400);
    // short_pcm runs out after 100 frames when 1000 are allowed, but is cut when only 40 are:
    // frame 39 still sounds and frame 40 is silent. ramp_up repeats every three frames, so frames
    // 3 and 6 are 1 again.
    const auto short_pcm = steady(1000, 100), ramp_up = std::vector<std::int16_t>{1, 2, 3};
    const std::vector<MixCase> cases = {
        {"nothing playing is silence", [](VoiceMixer&) {}, 64, {{0, 0}, {63, 0}}},
        {"two voices sum",
         [&](VoiceMixer& m) {
             m.play_once(of(tenth), 1, 400);
             m.play_once(of(tenth), 1, 400);
         },
         10,
         {{0, 6554}, {9, 6554}}},
        {"the sum clamps high",
         [&](VoiceMixer& m) {
             m.play_once(of(loud), 1, 400);
             m.loop(0, of(loud), 1);
         },
         10,
         {{0, 32767}, {9, 32767}}},
        {"the sum clamps low",
         [&](VoiceMixer& m) {
             m.play_once(of(quiet), 1, 400);
             m.play_once(of(quiet), 1, 400);
         },
         10,
         {{0, -32768}}},
        {"volume scales", [&](VoiceMixer& m) { m.play_once(of(loud), 0.5f, 400); }, 10, {{0, 15000}}},
        {"a volume beyond 0..1 is held to it",
         [&](VoiceMixer& m) { m.play_once(of(tenth), 3.0f, 400); },
         10,
         {{0, 3277}}},
        {"a voice ends with its samples",
         [&](VoiceMixer& m) { m.play_once(of(short_pcm), 1, 1000); },
         150,
         {{0, 1000}, {99, 1000}, {100, 0}, {149, 0}}},
        {"an effect is cut after its time",
         [&](VoiceMixer& m) { m.play_once(of(short_pcm), 1, 40); },
         100,
         {{39, 1000}, {40, 0}}},
        {"music loops from its start",
         [&](VoiceMixer& m) { m.loop(1, of(ramp_up), 1); },
         7,
         {{0, 1}, {2, 3}, {3, 1}, {6, 1}}},
        {"a halted voice stops at once",
         [&](VoiceMixer& m) {
             m.loop(0, of(loud), 1);
             m.halt(0);
         },
         10,
         {{0, 0}}},
    };
    for (const MixCase& c : cases) {
        // A new mixer for each case, so no voice or volume carries over to the next.
        VoiceMixer mixer(2);
        c.play(mixer);
        const auto out = mixed(mixer, c.frames);
        for (const auto& [frame, sample] : c.expected) EXPECT_EQ(out[frame], sample) << c.name << ", frame " << frame;
    }
}

TEST(VoiceMixerTest, AVoiceEndsWithItsSamplesAcrossBuffersAndFreesItsChannel) {
    const auto pcm = steady(1000, 300);
    VoiceMixer mixer(2);
    const int channel = mixer.play_once(of(pcm), 1, 1000);
    // Channels 0 and 1 are reserved, so the first effect gets 2.
    ASSERT_EQ(channel, 2);
    EXPECT_EQ(mixed(mixer, 299).back(), 1000);
    EXPECT_TRUE(mixer.playing(channel));
    // One of the 300 samples is left, so this buffer holds that sample and then silence. The
    // silent frames count as mixed too: 299 + 5 = 304.
    const auto rest = mixed(mixer, 5);
    EXPECT_EQ(rest[0], 1000);
    EXPECT_EQ(rest[1], 0);
    EXPECT_FALSE(mixer.playing(channel));
    EXPECT_EQ(mixer.effects_playing(), 0);
    EXPECT_EQ(mixer.frames_mixed(), 304u);
}

TEST(VoiceMixerTest, AFadeMovesEvenlyAndEndsOnItsTarget) {
    const auto pcm = steady(20000, 1000);
    VoiceMixer mixer(2);
    mixer.loop(0, of(pcm), 1);
    mixer.set_volume(0, 0.25f, 200);
    const auto out = mixed(mixer, 400);
    // Frame 99 is the 100th of 200 steps. Half of the way from 1 to 0.25 is 0.625, which gives
    // 12500, with 2 either way allowed for rounding.
    EXPECT_NEAR(out[99], 20000 * (1 - 0.75 * 100 / 200), 2) << "halfway";
    EXPECT_EQ(out[199], 5000) << "on its target at its end";
    EXPECT_EQ(out[399], 5000) << "and staying there";
    EXPECT_FLOAT_EQ(mixer.volume(0), 0.25f);
    // A new fade starts from where the last one got to.
    mixer.set_volume(0, 1.0f, 100);
    // Replaces the fade to 1 before a frame of it is mixed, so the volume starts down from 0.25:
    // the first sample is already below 5000 and the hundredth is 0.
    mixer.set_volume(0, 0.0f, 100);
    const auto down = mixed(mixer, 100);
    EXPECT_LT(down[0], 5000);
    EXPECT_EQ(down[99], 0);
    EXPECT_TRUE(mixer.playing(0)) << "a silent music voice still plays";
}

TEST(VoiceMixerTest, ChannelsReservedForMusicNeverTakeAnEffect) {
    const auto pcm = steady(100, 50);
    VoiceMixer mixer(2);
    // Nothing is mixed in this loop, so no voice can end and free its channel before all of them
    // are taken.
    for (int expected = 2; expected < VoiceMixer::channel_count; ++expected)
        EXPECT_EQ(mixer.play_once(of(pcm), 1, 50), expected);
    EXPECT_EQ(mixer.play_once(of(pcm), 1, 50), -1) << "all effect channels busy: dropped";
    EXPECT_FALSE(mixer.playing(0));
    EXPECT_FALSE(mixer.playing(1));
    EXPECT_EQ(mixer.effects_playing(), VoiceMixer::channel_count - 2);

    mixer.loop(5, of(pcm), 1);  // only a reserved channel loops
    mixer.loop(0, of(pcm), 1);
    mixer.halt_effects();
    EXPECT_EQ(mixer.effects_playing(), 0);
    EXPECT_TRUE(mixer.playing(0)) << "stopping the effects leaves the music";
    // After the halt, effects are given channels from the lowest one again.
    EXPECT_EQ(mixer.play_once(of(pcm), 1, 50), 2);
}

TEST(VoiceMixerTest, RefusesWhatItCannotPlay) {
    const auto pcm = steady(100, 50);
    const std::vector<std::int16_t> none;
    VoiceMixer mixer(2);
    EXPECT_EQ(mixer.play_once(of(none), 1, 50), -1);
    EXPECT_EQ(mixer.play_once(of(pcm), 1, 0), -1);
    mixer.loop(0, of(none), 1);
    EXPECT_FALSE(mixer.playing(0));
    // These two lie just outside the range at either end. The calls must leave the mixer as it
    // was, which the silent buffer below confirms.
    for (int bad : {-1, VoiceMixer::channel_count}) {
        mixer.loop(bad, of(pcm), 1);
        mixer.set_volume(bad, 1);
        mixer.halt(bad);
        EXPECT_FALSE(mixer.playing(bad));
    }
    EXPECT_EQ(mixed(mixer, 10)[0], 0);
}

TEST(VoiceMixerTest, SamplesThatGoStopEveryChannelPlayingThem) {
    const auto going = steady(1000, 100), staying = steady(7, 100);
    VoiceMixer mixer(2);
    mixer.loop(0, of(going), 1);
    mixer.play_once(of(going), 1, 100);
    mixer.play_once(of(staying), 1, 100);
    // Voices are matched by the address of their samples, so the music and the effect playing
    // `going` both stop, and the frame mixed below holds the other effect's 7 alone.
    mixer.halt_samples(going.data());
    EXPECT_FALSE(mixer.playing(0));
    EXPECT_EQ(mixer.effects_playing(), 1);
    EXPECT_EQ(mixed(mixer, 1)[0], 7);
}

}  // namespace
}  // namespace engine
