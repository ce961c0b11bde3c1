#pragma once
// Singleton<T>: the single live instance of a manager, reached through T::Instance().
// The latest created instance wins, unless the instance is persistent: then the first
// one survives scene replacements and later copies are destroyed.

#include "platform/object.h"
#include "platform/scene_component.h"
#include "platform/scene_node.h"

template <typename T>
class Singleton : public SceneComponent {
public:
    bool IsPersistence = false;

    // Null when no instance is registered, or when the registered one was destroyed.
    static T* Instance() { return m_Instance.Get(); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!IsPersistence) {
            m_Instance = self;
        } else if (!m_Instance.Get()) {
            m_Instance = self;
            Node()->KeepAcrossScenes();
        } else if (m_Instance.Get() != self) {
            Node()->Destroy();
        }
    }

    void OnDestroy() override {
        if (m_Instance.Get() == static_cast<T*>(this)) m_Instance = nullptr;
    }

private:
    static inline Ref<T> m_Instance;
};
