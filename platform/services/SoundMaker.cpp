/*
 * Makes clip samples on one worker thread, started by the first request. A clip moves from queue_
 * to busy_ to finished_, where take_finished() collects it. The mutex guards these three and
 * stopping_, and wake_ serves both the worker waiting for clips and wait_until_idle().
 */
#include "platform/services/SoundMaker.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/services/SoundSynth.h"

namespace engine {

std::vector<std::int16_t> SoundMaker::mono_samples(const AudioClip& clip) {
    if (clip.recipe) return synthesise_samples(*clip.recipe);
    if (clip.channels <= 1) return clip.samples;
    const std::size_t frames = clip.frames();
    const auto channels = static_cast<std::size_t>(clip.channels);
    // The two samples are added as int, so 30000 + 30000 does not overflow before it is halved.
    std::vector<std::int16_t> out(frames);
    for (std::size_t f = 0; f < frames; ++f)
        out[f] = static_cast<std::int16_t>((clip.samples[f * channels] + clip.samples[f * channels + 1]) / 2);
    return out;
}

SoundMaker::~SoundMaker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Waiting clips are dropped, but one being made is finished first: the worker sees
        // stopping_ only when it is done, and the wait below lasts until then.
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_) SDL_WaitThread(thread_, nullptr);
}

void SoundMaker::request(const AudioClipHandle& clip) {
    if (!clip) return;
    {
        std::lock_guard lock(mutex_);
        // Finished clips are not looked at, so asking again before take_finished() makes the clip
        // twice.
        if (busy_ == clip || std::find(queue_.begin(), queue_.end(), clip) != queue_.end()) return;
        queue_.push_back(clip);
    }
    if (!thread_) thread_ = SDL_CreateThread(&SoundMaker::run, "sound maker", this);
    if (!thread_) {  // no thread to spare: make it here
        std::vector<std::int16_t> samples = mono_samples(*clip);
        std::lock_guard lock(mutex_);
        // With no worker to take from the queue, the clip just added is still at the back.
        queue_.pop_back();
        finished_.push_back({clip, std::move(samples)});
        return;
    }
    wake_.notify_one();
}

// Reaches only waiting clips; the one being made still turns up in take_finished().
void SoundMaker::cancel(const AudioClip* clip) {
    std::lock_guard lock(mutex_);
    std::erase_if(queue_, [&](const AudioClipHandle& c) { return c.get() == clip; });
}

void SoundMaker::cancel_all() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

std::vector<SoundMaker::Made> SoundMaker::take_finished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void SoundMaker::wait_until_idle() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return stopping_ || (queue_.empty() && !busy_); });
}

int SoundMaker::run(void* maker) {
    static_cast<SoundMaker*>(maker)->work();
    return 0;
}

void SoundMaker::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        busy_ = std::move(queue_.front());
        queue_.pop_front();
        // Unlocked while the samples are made, so request() and take_finished() need not wait for
        // a long tune. busy_ stays set meanwhile, which keeps the clip alive and wait_until_idle()
        // waiting.
        lock.unlock();
        std::vector<std::int16_t> samples = mono_samples(*busy_);
        lock.lock();
        finished_.push_back({std::exchange(busy_, nullptr), std::move(samples)});
        wake_.notify_all();  // for wait_until_idle()
    }
}

}  // namespace engine
