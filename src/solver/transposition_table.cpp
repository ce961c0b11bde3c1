#include "solver/transposition_table.h"

namespace solver::detail {

namespace {
constexpr size_t kFirstSlots = size_t{1} << 13;
}

void TranspositionTable::Reset(uint64_t maxKeys) {
    maxSlots_ = kFirstSlots;
    while (maxSlots_ < 2 * maxKeys) maxSlots_ *= 2;
    // A search that grew the table leaves it; the next starts small again, so clearing
    // stays cheap for the many small searches.
    if (slots_.size() != kFirstSlots)
        std::vector<uint64_t>(kFirstSlots, 0).swap(slots_);
    else
        std::fill(slots_.begin(), slots_.end(), 0);
    mask_ = slots_.size() - 1;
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
    if (2 * count_ > slots_.size() && slots_.size() < maxSlots_) Grow();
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
    std::vector<uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (uint64_t key : old) {
        if (key == 0) continue;
        size_t i = static_cast<size_t>(key) & mask_;
        while (slots_[i] != 0) i = (i + 1) & mask_;
        slots_[i] = key;
    }
    if (Bytes() > peakBytes_) peakBytes_ = Bytes();
}

}  // namespace solver::detail
