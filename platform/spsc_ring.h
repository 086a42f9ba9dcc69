// A lock-free single-producer, single-consumer ring of fixed-size records.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace plat::detail {

// Hands records, or audio frames, from one thread to another without locks. In both rings each
// side advances its own counter and only reads the other's. Outside clear() the counters keep
// growing instead of wrapping at the ring size, so their difference is the fill, and full and
// empty stay distinct with every slot in use.
template <class T>
class SpscRing {
public:
    // The capacity must be a power of two for the mask to work: with 8 the mask is 7, and counter
    // 9 lands in slot 1.
    explicit SpscRing(size_t capacityPow2) : buf_(capacityPow2), mask_(capacityPow2 - 1) {}

    bool push(const T& v) {
        size_t h = head_.load(std::memory_order_relaxed);
        // Pairs with the release store in pop(), so a slot is overwritten only after its old
        // record has been copied out.
        if (h - tail_.load(std::memory_order_acquire) >= buf_.size()) return false;
        buf_[h & mask_] = v;
        head_.store(h + 1, std::memory_order_release);
        return true;
    }

    bool pop(T& out) {
        size_t t = tail_.load(std::memory_order_relaxed);
        if (t == head_.load(std::memory_order_acquire)) return false;
        out = buf_[t & mask_];
        tail_.store(t + 1, std::memory_order_release);
        return true;
    }

    size_t size() const {
        return head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_acquire);
    }
    size_t capacity() const { return buf_.size(); }
    void clear() {   // only while neither side runs
        head_.store(0);
        tail_.store(0);
    }

private:
    std::vector<T> buf_;
    size_t mask_;
    std::atomic<size_t> head_{0}, tail_{0};
};

// Interleaved float PCM from the decoder (main thread) to the mixer.
class PcmRing {
public:
    PcmRing(size_t frames, int channels) : data_(frames * channels), frames_(frames), channels_(channels) {}

    int channels() const { return channels_; }
    size_t capacityFrames() const { return frames_; }
    size_t availableFrames() const {
        return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
    }
    size_t freeFrames() const { return frames_ - availableFrames(); }
    uint64_t framesRead() const { return read_.load(std::memory_order_acquire); }

    // Producer: appends whole frames (as many as fit); returns frames written.
    size_t write(const float* const* planes, size_t frames) {
        size_t w = written_.load(std::memory_order_relaxed);
        size_t room = frames_ - (w - read_.load(std::memory_order_acquire));
        size_t n = frames < room ? frames : room;
        for (size_t i = 0; i < n; ++i) {
            // Modulo lets the ring hold any number of frames: with 1000 stereo frames, counter
            // 1003 gives frame 3, sample 6.
            size_t at = ((w + i) % frames_) * channels_;
            for (int c = 0; c < channels_; ++c) data_[at + c] = planes[c][i];
        }
        // Published once after the whole batch, so the consumer never sees a half-written frame.
        written_.store(w + n, std::memory_order_release);
        return n;
    }

    // Consumer: one frame into out[channels]; false when empty.
    bool read(float* out) {
        size_t r = read_.load(std::memory_order_relaxed);
        if (r == written_.load(std::memory_order_acquire)) return false;
        size_t at = (r % frames_) * channels_;
        for (int c = 0; c < channels_; ++c) out[c] = data_[at + c];
        read_.store(r + 1, std::memory_order_release);
        return true;
    }

private:
    std::vector<float> data_;
    size_t frames_;
    int channels_;
    std::atomic<size_t> written_{0}, read_{0};
};

}  // namespace plat::detail
