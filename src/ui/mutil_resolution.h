#pragma once
// MutilResolution: watches the screen every frame and switches the layout when it turns
// between portrait and landscape.

#include "core/register_system.h"
#include "platform/object.h"

class MutilResolution : public RegisterSystem {
public:
    MutilResolution() { IsRegisterUpdateSystem = true; }

    static MutilResolution* Instance() { return instance_.Get(); }
    bool IsPortrait = false;
    bool IsPortraitView() const;  // width < height, read afresh

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void UpdatePortraitContents();
    void UpdateLandscapeContents();

private:
    static inline Ref<MutilResolution> instance_;
};
