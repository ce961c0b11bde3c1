#include "solver/transposition_table.h"

#include <cstring>
#include <new>

namespace solver::detail {

namespace {
constexpr size_t kFirstSlots = size_t{1} << 13;
// A look-up reads the slots from the key's home on: from the start of a cache line, the
// first ones come in one read.
constexpr size_t kCacheLine = 64;
}  // namespace

void TranspositionTable::Free::operator()(uint64_t* p) const { ::operator delete(p, std::align_val_t{kCacheLine}); }

TranspositionTable::Slots TranspositionTable::Allocate(size_t size) {
    const size_t bytes = size * sizeof(uint64_t);
    auto* p = static_cast<uint64_t*>(::operator new(bytes, std::align_val_t{kCacheLine}));
    std::memset(p, 0, bytes);
    return Slots(p);
}

void TranspositionTable::Reset(uint64_t maxKeys) {
    maxSlots_ = kFirstSlots;
    while (maxSlots_ < 2 * maxKeys) maxSlots_ *= 2;
    // Every search starts small again, so clearing stays cheap for the many small ones.
    current_ = 0;
    if (capacity_[0] < kFirstSlots) {
        buffers_[0] = Allocate(kFirstSlots);
        capacity_[0] = kFirstSlots;
    } else {
        std::memset(buffers_[0].get(), 0, kFirstSlots * sizeof(uint64_t));
    }
    slots_ = buffers_[0].get();
    size_ = kFirstSlots;
    mask_ = size_ - 1;
    count_ = 0;
    peakBytes_ = Bytes();
}

bool TranspositionTable::Insert(uint64_t key) {
    if (key == 0) key = 1;
    size_t i = static_cast<size_t>(key) & mask_;
    while (slots_[i] != 0) {
        if (slots_[i] == key) return false;
        i = (i + 1) & mask_;
    }
    slots_[i] = key;
    ++count_;
    if (2 * count_ > size_ && size_ < maxSlots_) Grow();
    return true;
}

bool TranspositionTable::Contains(uint64_t key) const {
    if (key == 0) key = 1;
    for (size_t i = static_cast<size_t>(key) & mask_; slots_[i] != 0; i = (i + 1) & mask_)
        if (slots_[i] == key) return true;
    return false;
}

void TranspositionTable::Erase(uint64_t key) {
    if (key == 0) key = 1;
    size_t i = static_cast<size_t>(key) & mask_;
    for (; slots_[i] != key; i = (i + 1) & mask_)
        if (slots_[i] == 0) return;
    // Close the gap: a later key of the same run moves back into it unless its own home
    // slot lies after the gap.
    slots_[i] = 0;
    --count_;
    for (size_t j = (i + 1) & mask_; slots_[j] != 0; j = (j + 1) & mask_) {
        const size_t home = static_cast<size_t>(slots_[j]) & mask_;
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
        buffers_[next].reset();
        buffers_[next] = Allocate(size_);
        capacity_[next] = size_;
    } else {
        std::memset(buffers_[next].get(), 0, Bytes());
    }
    current_ = next;
    slots_ = buffers_[next].get();
    mask_ = size_ - 1;
    for (size_t k = 0; k < oldSize; ++k) {
        const uint64_t key = old[k];
        if (key == 0) continue;
        size_t i = static_cast<size_t>(key) & mask_;
        while (slots_[i] != 0) i = (i + 1) & mask_;
        slots_[i] = key;
    }
    if (Bytes() > peakBytes_) peakBytes_ = Bytes();
}

}  // namespace solver::detail
