#pragma once
// The set of tables already seen, as 64-bit keys in one open-addressed array that starts
// small and doubles up to a ceiling set by the budget. Zero marks a free slot.
//
// The array lives in one of two buffers that are kept from one search to the next: each
// doubling moves the keys into the other one, so a search that grows as far as the last
// one reuses its memory instead of asking the system for fresh pages.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace solver::detail {

class TranspositionTable {
public:
    // Room for maxKeys keys at most half full; starts at a few thousand slots.
    void Reset(uint64_t maxKeys);
    // True when the key was new (and is now kept).
    bool Insert(uint64_t key);
    bool Contains(uint64_t key) const;
    // Takes a kept key out again.
    void Erase(uint64_t key);
    // Asks the memory for the key's slot ahead of a look-up that comes soon.
    void Prefetch(uint64_t key) const { __builtin_prefetch(&slots_[static_cast<size_t>(key) & mask_]); }
    size_t Bytes() const { return size_ * sizeof(uint64_t); }
    size_t PeakBytes() const { return peakBytes_; }

private:
    struct Free {
        void operator()(uint64_t* p) const;
    };
    using Slots = std::unique_ptr<uint64_t[], Free>;
    // A zeroed array of `size` slots (a power of two, at least a cache line).
    static Slots Allocate(size_t size);
    void Grow();
    Slots buffers_[2];
    size_t capacity_[2] = {0, 0};  // slots each buffer holds
    int current_ = 0;              // the buffer in use
    uint64_t* slots_ = nullptr;    // its slots
    size_t size_ = 0;              // of which this many are in use
    size_t mask_ = 0;
    size_t count_ = 0;
    size_t maxSlots_ = 0;
    size_t peakBytes_ = 0;
};

}  // namespace solver::detail
