#pragma once

#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

class ClCamera;
class ClDrawAttrib;
struct ClProp;

// A weapon with no drawing of its own (a fist, a claw): it ticks only while
// its blade sweeps or its trail runs.
class ClInvisibleWeaponObj : public ClWeaponObj
{
public:
    static const ClRTTI msRTTI;

    ClInvisibleWeaponObj() { mpRTTI = &msRTTI; }

    void addTickAttribHint() override { addTickAttrib(); }
    void removeTickAttribHint() override;

    static void registerScriptMethods() { registerWeaponMethods<ClInvisibleWeaponObj>("ClInvisibleWeaponObj"); }
};

// A weapon drawn from its collection's "drawdata" prop; it ticks and draws
// while active.
class ClPropWeaponObj : public ClWeaponObj
{
public:
    static const ClRTTI msRTTI;

    ClPropWeaponObj() { mpRTTI = &msRTTI; }

    void removeAllAttributesAndServices() override;
    void activate() override;
    void deactivate() override;
    void setAssetCollection(SYMBOL collection) override;
    void tickAction(float deltaSec) override;
    // Scaled by the record's scale; the blade's hit test is not.
    void draw(ClCamera& camera, int pass);

    const ClProp* getProp() const { return mpProp; }
    const ClDrawAttrib* getDrawAttrib() const { return mpDrawAttrib; }
    const ClPropInstance& getPropInstance() const { return mPropInstance; }

    static void registerScriptMethods() { registerWeaponMethods<ClPropWeaponObj>("ClPropWeaponObj"); }

private:
    ClDrawAttrib* mpDrawAttrib = nullptr;
    ClProp* mpProp = nullptr;
    ClPropInstance mPropInstance;
};
