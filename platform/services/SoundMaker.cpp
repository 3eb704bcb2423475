/*
 * Makes clips into mono 16-bit samples: request() queues a clip, a worker thread started on demand
 * makes it, and take_finished() hands over what is done. When no thread can be started, the same
 * queue is worked off on the calling thread, one slice per take_finished(). The mutex guards the
 * queue, the worker's current clip and the finished list.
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
    std::vector<std::int16_t> out(frames);
    // Only the first two channels of each frame are averaged. The sum is an int, so 30000 and
    // 32000 give 31000 without overflowing 16 bits.
    for (std::size_t f = 0; f < frames; ++f)
        out[f] = static_cast<std::int16_t>((clip.samples[f * channels] + clip.samples[f * channels + 1]) / 2);
    return out;
}

SoundMaker::~SoundMaker() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep. A clip already being made is finished before the thread ends.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_) SDL_WaitThread(thread_, nullptr);
}

void SoundMaker::request(const AudioClipHandle& clip) {
    if (!clip) return;
    {
        std::lock_guard lock(mutex_);
        if (busy_ == clip || (slicing_ && slicing_->clip == clip) ||
            std::find(queue_.begin(), queue_.end(), clip) != queue_.end())
            return;
        queue_.push_back(clip);
    }
    if (slicing_) return;  // the next take_finished() goes on with it
    if (!thread_) thread_ = SDL_CreateThread(&SoundMaker::run, "sound maker", this);
    if (!thread_) {  // no thread to spare: made in slices, frame by frame
        make_in_slices();
        return;
    }
    wake_.notify_one();
}

// Reaches only clips still queued; one already being made still turns up in take_finished().
void SoundMaker::cancel(const AudioClip* clip) {
    std::lock_guard lock(mutex_);
    std::erase_if(queue_, [&](const AudioClipHandle& c) { return c.get() == clip; });
}

void SoundMaker::cancel_all() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

std::vector<SoundMaker::Made> SoundMaker::take_finished() {
    if (slicing_) make_slice();
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

bool SoundMaker::has_work() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty() || busy_ || (slicing_ && slicing_->clip);
}

void SoundMaker::make_in_slices(std::size_t slice_samples) {
    if (!slicing_) slicing_ = std::make_unique<Slicing>();
    slicing_->samples = std::max<std::size_t>(1, slice_samples);
}

// The next slice of the clip under way, or of the next one queued; a clip
// of plain samples (folded to mono) is made whole.
void SoundMaker::make_slice() {
    Slicing& s = *slicing_;
    if (!s.clip) {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return;
        s.clip = std::move(queue_.front());
        queue_.pop_front();
        if (s.clip->recipe) s.run = std::make_unique<SynthesisRun>(*s.clip->recipe);
    }
    // An unfinished run keeps its clip and resumes on the next call. Without a run the clip has
    // plain samples and is completed here.
    if (s.run && !s.run->make(s.samples)) return;
    std::vector<std::int16_t> samples = s.run ? s.run->take() : mono_samples(*s.clip);
    s.run.reset();
    std::lock_guard lock(mutex_);
    finished_.push_back({std::exchange(s.clip, nullptr), std::move(samples)});
}

void SoundMaker::wait_until_idle() {
    if (slicing_) {
        while (has_work()) make_slice();
        return;
    }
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
        // Unlocked during the slow part, so request() and cancel() need not wait for it. Only this
        // thread changes busy_, which makes reading it here without the lock sound.
        lock.unlock();
        std::vector<std::int16_t> samples = mono_samples(*busy_);
        lock.lock();
        finished_.push_back({std::exchange(busy_, nullptr), std::move(samples)});
        wake_.notify_all();  // for wait_until_idle()
    }
}

}  // namespace engine
