#pragma once
// The set of tables already seen, as 64-bit keys in one open-addressed array that starts
// small and doubles up to a ceiling set by the budget. Zero marks a free slot.

#include <cstddef>
#include <cstdint>
#include <vector>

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
    size_t Bytes() const { return slots_.size() * sizeof(uint64_t); }
    size_t PeakBytes() const { return peakBytes_; }

private:
    void Grow();
    std::vector<uint64_t> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
    size_t maxSlots_ = 0;
    size_t peakBytes_ = 0;
};

}  // namespace solver::detail
