#pragma once
// Scene objects and weak handles.
//
// Every node and component is an Object with a slot in one registry. A Ref<T> keeps the
// slot index and the generation it saw; once the object is deleted the slot's generation
// moves on, so the handle reads as null instead of pointing at freed memory.

#include <cstdint>
#include <string>
#include <vector>

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }

    // True from the moment destruction was asked for; the object itself goes at the end
    // of the frame. Tweens, routines and scheduled calls of such an object no longer run.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    virtual std::string DebugName() const { return {}; }

private:
    friend class SceneNode;
    friend class SceneComponent;
    friend class Engine;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool pendingDestroy_ = false;
};

// The registry behind Ref<T>. Slot 0 is never used, so a default Ref is null.
class ObjectRegistry {
public:
    static uint32_t Register(Object* object, uint32_t& generation);
    static void Unregister(uint32_t slot);
    static Object* Lookup(uint32_t slot, uint32_t generation);
    static size_t LiveCount();

private:
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Entry>& Entries();
    static std::vector<uint32_t>& FreeSlots();
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }

    template <typename U>
    Ref(const Ref<U>& other) {
        Reset(static_cast<T*>(other.Get()));
    }

    Ref& operator=(T* object) {
        Reset(object);
        return *this;
    }

    void Reset(T* object = nullptr) {
        if (!object) {
            slot_ = 0;
            generation_ = 0;
            ptr_ = nullptr;
            return;
        }
        const Object* base = object;
        slot_ = base->Slot();
        generation_ = base->Generation();
        ptr_ = object;
    }

    // Null once the target has been deleted.
    T* Get() const {
        if (slot_ == 0) return nullptr;
        return ObjectRegistry::Lookup(slot_, generation_) ? ptr_ : nullptr;
    }

    // Null also while the target waits for its end-of-frame destruction.
    T* GetAlive() const {
        T* p = Get();
        return (p && !static_cast<const Object*>(p)->IsPendingDestroy()) ? p : nullptr;
    }

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    T* ptr_ = nullptr;
};
