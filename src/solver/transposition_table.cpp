#include "solver/transposition_table.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace solver::detail {

namespace {
constexpr size_t kFirstSlots = size_t{1} << 13;
// Buffers up to this size (512 KB) are kept for the next search.
constexpr size_t kKeptSlots = size_t{1} << 16;
// A look-up reads the slots from the key's home on: from the start of a cache line, the
// first ones come in one read.
constexpr size_t kCacheLine = 64;
// How far from its home slot a new key looks for one to take the place of.
constexpr int kReplaceReach = 64;
}  // namespace

void TranspositionTable::Free::operator()(uint64_t* p) const { ::operator delete(p, std::align_val_t{kCacheLine}); }

TranspositionTable::TranspositionTable() = default;

TranspositionTable::~TranspositionTable() {
    Release(0);
    Release(1);
}

void TranspositionTable::ShareMeterOf(TranspositionTable& other) {
    const size_t held = (capacity_[0] + capacity_[1]) * sizeof(uint64_t);
    meter_->Take(held);
    meter_ = other.meter_;
    meter_->Add(held);
}

TranspositionTable::Slots TranspositionTable::Allocate(size_t size) {
    const size_t bytes = size * sizeof(uint64_t);
    auto* p = static_cast<uint64_t*>(::operator new(bytes, std::align_val_t{kCacheLine}));
    std::memset(p, 0, bytes);
    meter_->Add(bytes);
    return Slots(p);
}

void TranspositionTable::Release(int buffer) {
    meter_->Take(capacity_[buffer] * sizeof(uint64_t));
    buffers_[buffer].reset();
    capacity_[buffer] = 0;
}

void TranspositionTable::ReleaseLargeBuffers() {
    for (int b = 0; b < 2; ++b) {
        if (capacity_[b] <= kKeptSlots) continue;
        if (buffers_[b].get() == slots_) {
            slots_ = nullptr;
            size_ = mask_ = count_ = 0;
        }
        Release(b);
    }
}

void TranspositionTable::Reset(uint64_t maxKeys, uint64_t mostKeys) {
    maxSlots_ = kFirstSlots;
    while (maxSlots_ < 2 * maxKeys) maxSlots_ *= 2;
    size_t ceiling = kFirstSlots;
    while (3 * ceiling < 4 * mostKeys) ceiling *= 2;
    limitedByMostKeys_ = ceiling < maxSlots_;
    maxSlots_ = std::min(maxSlots_, ceiling);
    forgotten_ = 0;
    // Every search starts small again, in a kept buffer when there is one, so clearing
    // stays cheap for the many small ones.
    ReleaseLargeBuffers();
    current_ = capacity_[0] < kFirstSlots && capacity_[1] >= kFirstSlots ? 1 : 0;
    if (capacity_[current_] < kFirstSlots) {
        Release(current_);
        buffers_[current_] = Allocate(kFirstSlots);
        capacity_[current_] = kFirstSlots;
    } else {
        std::memset(buffers_[current_].get(), 0, kFirstSlots * sizeof(uint64_t));
    }
    slots_ = buffers_[current_].get();
    size_ = kFirstSlots;
    mask_ = size_ - 1;
    count_ = 0;
}

bool TranspositionTable::Insert(uint64_t key) {
    key = Stored(key);
    size_t i = static_cast<size_t>(key) & mask_;
    for (; slots_[i] != 0; i = (i + 1) & mask_)
        if (Unmarked(slots_[i]) == key) return false;
    if (AtCeiling() && 4 * count_ >= 3 * size_) {
        if (!FreeASlotFor(key)) return true;
        i = static_cast<size_t>(key) & mask_;
        while (slots_[i] != 0) i = (i + 1) & mask_;
    }
    slots_[i] = key;
    ++count_;
    if (2 * count_ > size_ && size_ < maxSlots_) Grow();
    return true;
}

// Takes out the first key marked quick to search again from the key's home on.
bool TranspositionTable::FreeASlotFor(uint64_t key) {
    ++forgotten_;
    size_t i = static_cast<size_t>(key) & mask_;
    for (int n = 0; n < kReplaceReach; ++n, i = (i + 1) & mask_) {
        if (slots_[i] & 1) {
            Erase(slots_[i]);
            return true;
        }
    }
    return false;
}

void TranspositionTable::MarkQuickToSearchAgain(uint64_t key) {
    key = Stored(key);
    for (size_t i = static_cast<size_t>(key) & mask_; slots_[i] != 0; i = (i + 1) & mask_) {
        if (Unmarked(slots_[i]) == key) {
            slots_[i] |= 1;
            return;
        }
    }
}

bool TranspositionTable::Contains(uint64_t key) const {
    key = Stored(key);
    for (size_t i = static_cast<size_t>(key) & mask_; slots_[i] != 0; i = (i + 1) & mask_)
        if (Unmarked(slots_[i]) == key) return true;
    return false;
}

void TranspositionTable::Erase(uint64_t key) {
    key = Stored(key);
    size_t i = static_cast<size_t>(key) & mask_;
    for (; Unmarked(slots_[i]) != key; i = (i + 1) & mask_)
        if (slots_[i] == 0) return;
    // Close the gap: a later key of the same run moves back into it unless its own home
    // slot lies after the gap.
    slots_[i] = 0;
    --count_;
    for (size_t j = (i + 1) & mask_; slots_[j] != 0; j = (j + 1) & mask_) {
        const size_t home = static_cast<size_t>(Unmarked(slots_[j])) & mask_;
        const bool homeAfterGap = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (homeAfterGap) continue;
        slots_[i] = slots_[j];
        slots_[j] = 0;
        i = j;
    }
}

void TranspositionTable::Grow() {
    const uint64_t* old = slots_;
    const size_t oldSize = size_;
    const int next = 1 - current_;
    size_ *= 2;
    if (capacity_[next] < size_) {
        Release(next);
        buffers_[next] = Allocate(size_);
        capacity_[next] = size_;
    } else {
        std::memset(buffers_[next].get(), 0, Bytes());
    }
    slots_ = buffers_[next].get();
    mask_ = size_ - 1;
    for (size_t k = 0; k < oldSize; ++k) {
        const uint64_t key = old[k];
        if (key == 0) continue;
        size_t i = static_cast<size_t>(Unmarked(key)) & mask_;
        while (slots_[i] != 0) i = (i + 1) & mask_;
        slots_[i] = key;
    }
    // The buffer left behind is too small for the next doubling; it is kept for the next
    // search's first doublings only while it is small.
    if (capacity_[current_] > kKeptSlots) Release(current_);
    current_ = next;
}

}  // namespace solver::detail
