#pragma once
// The set of tables already seen, as 64-bit keys in one open-addressed array that starts
// small and doubles up to a ceiling set by the budget and by the most tables it may hold.
// Zero marks a free slot.
//
// Past that ceiling the array fills to three quarters, and then a new key takes the place
// of one marked quick to search again (a table whose search ended within a few tables);
// when none lies near its home slot, the new key is not kept. A table forgotten is only
// searched again, so every answer stays sound; the tables on the line being searched are
// never marked, so they are never forgotten.
//
// The array lives in one of two buffers kept from one search to the next while they are
// small: each doubling moves the keys into the other one, so the many small searches reuse
// their memory instead of asking the system for fresh pages. Larger buffers are given back
// at the end of the search. Every buffer held is counted on a meter, which the searches
// that run alongside share.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace solver::detail {

// Bytes held now, and at most since the last Restart.
struct MemoryMeter {
    size_t now = 0;
    size_t peak = 0;
    void Add(size_t bytes) {
        now += bytes;
        if (now > peak) peak = now;
    }
    void Take(size_t bytes) { now -= bytes; }
    void Restart() { peak = now; }
};

class TranspositionTable {
public:
    TranspositionTable();
    ~TranspositionTable();
    TranspositionTable(const TranspositionTable&) = delete;
    TranspositionTable& operator=(const TranspositionTable&) = delete;

    // From now on its buffers are counted on the other table's meter.
    void ShareMeterOf(TranspositionTable& other);
    MemoryMeter& Meter() { return *meter_; }
    const MemoryMeter& Meter() const { return *meter_; }

    // Room for maxKeys keys at most half full, up to mostKeys keys three quarters full;
    // starts at a few thousand slots.
    void Reset(uint64_t maxKeys, uint64_t mostKeys);
    // True when the key was new (and is now kept, unless the array was full).
    bool Insert(uint64_t key);
    bool Contains(uint64_t key) const;
    // Takes a kept key out again.
    void Erase(uint64_t key);
    // Once the array is at its ceiling: the key's table may give its slot to a new one.
    bool AtCeiling() const { return size_ == maxSlots_ && limitedByMostKeys_; }
    void MarkQuickToSearchAgain(uint64_t key);
    // Gives the buffers too large to keep for the next search back to the system; when
    // the one in use is among them, the table is empty until the next Reset.
    void ReleaseLargeBuffers();
    // Asks the memory for the key's slot ahead of a look-up that comes soon.
    void Prefetch(uint64_t key) const { __builtin_prefetch(&slots_[static_cast<size_t>(Stored(key)) & mask_]); }
    size_t Bytes() const { return size_ * sizeof(uint64_t); }
    // Keys that had to make room for new ones, and new ones not kept.
    uint64_t Forgotten() const { return forgotten_; }

private:
    // A key as kept: bit 1 always set (so no key is 0), bit 0 the mark.
    static uint64_t Stored(uint64_t key) { return (key | 2) & ~uint64_t{1}; }
    static uint64_t Unmarked(uint64_t slot) { return slot & ~uint64_t{1}; }
    struct Free {
        void operator()(uint64_t* p) const;
    };
    using Slots = std::unique_ptr<uint64_t[], Free>;
    // A zeroed array of `size` slots (a power of two, at least a cache line).
    Slots Allocate(size_t size);
    void Release(int buffer);
    void Grow();
    bool FreeASlotFor(uint64_t key);
    Slots buffers_[2];
    size_t capacity_[2] = {0, 0};  // slots each buffer holds
    int current_ = 0;              // the buffer in use
    uint64_t* slots_ = nullptr;    // its slots
    size_t size_ = 0;              // of which this many are in use
    size_t mask_ = 0;
    size_t count_ = 0;
    size_t maxSlots_ = 0;
    bool limitedByMostKeys_ = false;  // the ceiling is set by mostKeys, not by the budget
    uint64_t forgotten_ = 0;
    MemoryMeter ownMeter_;
    MemoryMeter* meter_ = &ownMeter_;
};

}  // namespace solver::detail
