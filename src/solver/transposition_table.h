#pragma once
// The set of tables already seen, as 64-bit keys in one open-addressed array that starts
// small and doubles up to a ceiling set by the budget. Zero marks a free slot.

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
    // A zeroed array of `size` slots; a large one in large memory pages where the system
    // has them, since a look-up lands anywhere in it.
    static Slots Allocate(size_t size);
    void Grow();
    Slots slots_;
    size_t size_ = 0;
    size_t mask_ = 0;
    size_t count_ = 0;
    size_t maxSlots_ = 0;
    size_t peakBytes_ = 0;
};

}  // namespace solver::detail
