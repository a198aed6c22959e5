/*
 * Binds a character's methods for scripts and pins it to its anchor after each collision tick.
 */
#include "Tarvo/GameObjs/Character/ClKnockerObj.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"

const ClRTTI ClKnockerObj::msRTTI = {"ClKnockerObj", &ClCharacterObj::msRTTI};

ClKnockerObj::ClKnockerObj()
{
    mpRTTI = &msRTTI;
}

void ClKnockerObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClKnockerObj> scaMethods[] = {
        {"sauCharacterInit", &ClKnockerObj::sauCharacterInit},
        {"sauAnchor", &ClKnockerObj::sauAnchor},
    };
    QzBindScriptMethods("ClKnockerObj", scaMethods);
}

void ClKnockerObj::activate()
{
    if (!mActive)
    {
        ClCharacterObj::activate();
    }
}

void ClKnockerObj::tickCollision(float deltaSec)
{
    ClCharacterObj::tickCollision(deltaSec);
    // Comes after the base tick so that the anchor overrides whatever position and velocity the
    // collision step left behind.
    mAnchor.hold(*this);
}
