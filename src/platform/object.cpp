/*
 * Gives each object a numbered slot for its lifetime, so that a handle can be checked without
 * touching the object's memory. Construction reuses the slot freed last or grows the table;
 * destruction empties the slot and puts it on the free list.
 */
#include "platform/object.h"

std::vector<ObjectRegistry::Entry>& ObjectRegistry::Entries() {
    static std::vector<Entry> entries(1);  // slot 0 stays empty
    return entries;
}

std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

uint32_t ObjectRegistry::Register(Object* object, uint32_t& generation) {
    auto& entries = Entries();
    auto& free = FreeSlots();
    uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries.size());
        entries.push_back({});
    }
    entries[slot].object = object;
    generation = entries[slot].generation;
    return slot;
}

void ObjectRegistry::Unregister(uint32_t slot) {
    auto& entries = Entries();
    if (slot == 0 || slot >= entries.size()) return;
    entries[slot].object = nullptr;
    // A handle that saw generation 1 no longer matches 2, even after a new object takes the slot.
    entries[slot].generation++;
    FreeSlots().push_back(slot);
}

Object* ObjectRegistry::Lookup(uint32_t slot, uint32_t generation) {
    auto& entries = Entries();
    if (slot >= entries.size()) return nullptr;
    const Entry& e = entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

// Slot 0 is not counted: 10 entries with 3 free slots make 6 live objects.
size_t ObjectRegistry::LiveCount() { return Entries().size() - 1 - FreeSlots().size(); }

Object::Object() { slot_ = ObjectRegistry::Register(this, generation_); }
Object::~Object() { ObjectRegistry::Unregister(slot_); }
