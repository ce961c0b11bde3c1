/*
 * Settles which number the coming shuffle runs on, seeds the random source with it where one is
 * known, and passes the result to the onChanged listener.
 */
#include "play/deal_number.h"

#include <string>

#include "platform/log.h"
#include "platform/random.h"

uint64_t DealBook::Begin(Random& random) {
    if (first) {
        current = *first;
        first.reset();
        random.Seed(current);
    } else if (anyDealt) {
        current = static_cast<uint64_t>(random.Range(1, static_cast<int>(kDrawnMax) + 1));
        random.Seed(current);
    } else {
        current = 0;
    }
    anyDealt = true;
    Changed();
    return current;
}

void DealBook::Resumed(uint64_t number) {
    // A start number still waiting is dropped, so the next Begin draws a fresh one.
    first.reset();
    current = number;
    anyDealt = true;
    Changed();
}

void DealBook::Changed() {
    if (current != 0) Log::Info("Deal " + std::to_string(current) + " (--seed " + std::to_string(current) + " deals it again)");
    if (onChanged) onChanged(current);
}
