#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

// A zapping beam from this object to a target object: every frame while it
// zaps, each character volume the (jittered) segment meets is struck by the
// attack `mAttackId` as a device.
class ClZapperObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr int scTickPhase = 2;
    // The collision bits of characters' volumes.
    static constexpr uint32_t scCharacterMask = 7;

    ClZapperObj();

    void removeAllAttributesAndServices() override;

    void tickAction(float deltaSec);
    bool isZapping() const { return mpTickAttrib != nullptr; }

    void sauSetRadius();
    // Target, attack id. A second start while zapping takes the new target
    // and attack and keeps the one tick registration.
    void sauStartZapping();
    void sauStopZapping();
    static void registerScriptMethods();

    ClTickAttrib* mpTickAttrib = nullptr;
    float mRadius = 0.0f;
    ClScriptObj* mpTarget = nullptr;
    int mAttackId = -1;
    // A created character as target may be freed while the beam holds it:
    // such a target is checked with the character manager every tick.
    bool mbTargetIsDynamicCharacter = false;
};
