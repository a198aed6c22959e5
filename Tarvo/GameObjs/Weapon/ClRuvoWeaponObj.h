#pragma once

#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

class ClCamera;
class ClDrawAttrib;
class ClPropInstance;
class ClRuvoActor;
struct ClAnimTriggerData;

// A weapon with a figure of its own (a bow, a net): it plays its animation
// and fires projectiles from a bone when the animation reaches a launch
// trigger. It ticks and draws while active.
class ClRuvoWeaponObj : public ClWeaponObj
{
public:
    static const ClRTTI msRTTI;

    ClRuvoWeaponObj() { mpRTTI = &msRTTI; }

    bool handleMessage(const ClMsg* msg) override;
    void removeAllAttributesAndServices() override;
    void activate() override;
    void deactivate() override;
    void setAssetCollection(SYMBOL collection) override;
    void tickAction(float deltaSec) override;
    void tickBuild(float deltaSec) override;
    // True whatever the trigger.
    virtual bool handleAnimTrigger(const ClAnimTriggerData* trigger, int boneIndex, int animId);
    void draw(ClCamera& camera, int pass);

    // Fires nothing without a wielder or for a type with no record.
    void onFireProjectile(int projectileType, int boneIndex);
    // At the bone, looking along -Y at the wielder's target (or along the
    // weapon's own Y without one).
    ClMatrix getInitialProjectileMatrix(int boneIndex) const;

    ClRuvoActor* getRuvoActor() const { return mpRuvoActor; }
    const ClDrawAttrib* getDrawAttrib() const { return mpDrawAttrib; }

    static void registerScriptMethods() { registerWeaponMethods<ClRuvoWeaponObj>("ClRuvoWeaponObj"); }

    // Gives the figure back (its pass infos outlive the level's memory).
    void releaseActor();

private:
    void startIdleAnim();

    ClDrawAttrib* mpDrawAttrib = nullptr;
    ClRuvoActor* mpRuvoActor = nullptr;
    ClPropInstance* mpShadowPropInstance = nullptr;
};
