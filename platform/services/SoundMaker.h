#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/services/AudioClip.h"
#include "platform/services/SoundSynth.h"

struct SDL_Thread;

namespace engine {

// Makes clips' samples on a thread of its own, so half a minute of tune
// never stalls a frame. Clips are made one at a time in the order asked;
// the thread starts with the first request. It is an SDL thread, not a
// std::thread: SDL frees what it keeps per thread (its error text) only
// for threads it started. Where no thread can start (a page), each
// take_finished() makes the next slice of slice_samples instead, so a
// frame that asks for a tune never stalls either.
class SoundMaker {
public:
    struct Made {
        AudioClipHandle clip;
        std::vector<std::int16_t> samples;  // mono, 16-bit, 44.1 kHz
    };

    // A slice, where there is no thread: at most this many samples (about
    // a third of a second of sound, a few milliseconds of a page's frame).
    static constexpr std::size_t default_slice_samples = 16384;

    SoundMaker() = default;
    // Waits for the clip being made; the queued ones are dropped.
    ~SoundMaker();
    SoundMaker(const SoundMaker&) = delete;
    SoundMaker& operator=(const SoundMaker&) = delete;

    // The clip's samples as the mixer takes them: its recipe made, or its
    // own samples with stereo folded to mono.
    static std::vector<std::int16_t> mono_samples(const AudioClip& clip);

    // Queues `clip` unless it is queued or being made already.
    void request(const AudioClipHandle& clip);
    // Drops `clip` from the queue (one being made still comes out).
    void cancel(const AudioClip* clip);
    void cancel_all();
    // The clips finished since the last call, in the order finished
    // (without a thread, after making the next slice).
    std::vector<Made> take_finished();
    // Waits until nothing is queued or being made (without a thread, makes
    // it all now).
    void wait_until_idle();
    // Clips are queued or being made.
    bool has_work() const;
    // Made a slice at a time (see make_in_slices).
    bool in_slices() const { return slicing_ != nullptr; }
    // Makes clips a slice at a time whatever happens (tests; a page's
    // maker does once no thread could start).
    void make_in_slices(std::size_t slice_samples = default_slice_samples);

private:
    static int run(void* maker);
    void work();
    void make_slice();

    // Without a thread: the clip whose samples are being made, and how far.
    struct Slicing {
        std::size_t samples = default_slice_samples;
        AudioClipHandle clip;
        std::unique_ptr<SynthesisRun> run;
    };

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<AudioClipHandle> queue_;
    AudioClipHandle busy_;
    std::vector<Made> finished_;
    bool stopping_ = false;
    SDL_Thread* thread_ = nullptr;      // touched by the owner's thread only
    std::unique_ptr<Slicing> slicing_;  // set once clips are made in slices
};

}  // namespace engine
