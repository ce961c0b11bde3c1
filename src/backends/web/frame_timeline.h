#pragma once
// FrameTimeline: the parts of the page's last frames, for the page's benchmark (where a slow
// frame's time went). A fixed ring, so recording a frame allocates nothing.

#include <array>
#include <cstddef>

struct FrameRecord {
    double start = 0;  // the loop's clock at the frame's start, in seconds
    // Seconds: the catch-up step after a timed rest, the held input handed over, the frame's
    // step, the building of its draw list, the rest of the drawing (WebGL), and the
    // benchmark's fixed probe work (0 when off).
    float catchUp = 0, input = 0, step = 0, build = 0, draw = 0, probe = 0;
    bool slow = false;  // counted in WebLoopStats::slowFrames
};

class FrameTimeline {
public:
    static constexpr size_t kCapacity = 1024;

    void Add(const FrameRecord& record) {
        records_[next_] = record;
        next_ = (next_ + 1) % kCapacity;
        if (count_ < kCapacity) ++count_;
    }
    void Clear() { count_ = next_ = 0; }
    size_t Count() const { return count_; }
    // The i-th kept frame, oldest first.
    const FrameRecord& At(size_t i) const { return records_[(next_ + kCapacity - count_ + i) % kCapacity]; }

private:
    std::array<FrameRecord, kCapacity> records_{};
    size_t next_ = 0;
    size_t count_ = 0;
};
