#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/services/AudioClip.h"

struct SDL_Thread;

namespace engine {

// Makes clips' samples on a thread of its own, so half a minute of tune
// never stalls a frame. Clips are made one at a time in the order asked;
// the thread starts with the first request. It is an SDL thread, not a
// std::thread: SDL frees what it keeps per thread (its error text) only
// for threads it started.
class SoundMaker {
public:
    struct Made {
        AudioClipHandle clip;
        std::vector<std::int16_t> samples;  // mono, 16-bit, 44.1 kHz
    };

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
    // The clips finished since the last call, in the order finished.
    std::vector<Made> take_finished();
    // Waits until nothing is queued or being made (tests).
    void wait_until_idle();

private:
    static int run(void* maker);
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<AudioClipHandle> queue_;
    AudioClipHandle busy_;
    std::vector<Made> finished_;
    bool stopping_ = false;
    SDL_Thread* thread_ = nullptr;  // touched by the owner's thread only
};

}  // namespace engine
