/*
 * Pins a character to a place and heading given by a script. The script call stores the anchor,
 * and after each collision tick hold puts the character back on it, so movement from the base tick
 * does not last.
 */
#include "Tarvo/GameObjs/Character/ClMudSnarlObj.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"

const ClRTTI ClMudSnarlObj::msRTTI = {"ClMudSnarlObj", &ClCharacterObj::msRTTI};

// Until a script calls this the anchor is the origin with heading 0, and hold pulls the character
// there.
void ClCharacterAnchor::sauAnchor()
{
    ClVector3d position(0.0f, 0.0f, 0.0f);
    ClVector3d rotation(0.0f, 0.0f, 0.0f);
    ClScript::getParam(position);
    ClScript::getParam(rotation);
    mAnchorPos = position;
    mAnchorHeading = rotation.z;
}

void ClCharacterAnchor::hold(ClCharacterObj& character) const
{
    if (!character.isPossessed())
    {
        const ClVector3d offset = mAnchorPos - character.getPosition();
        // A character already on the anchor is spared the setPosition call. The squared length is
        // compared with 0, so there is no tolerance for small offsets.
        if (dotProduct3d(offset, offset) > 0.0f)
        {
            character.setPosition(mAnchorPos);
        }
        character.setHeading(mAnchorHeading);
    }
    character.mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
}

ClMudSnarlObj::ClMudSnarlObj()
{
    mpRTTI = &msRTTI;
}

void ClMudSnarlObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClMudSnarlObj> scaMethods[] = {
        {"sauCharacterInit", &ClMudSnarlObj::sauCharacterInit},
        {"sauAddArmorPiece", &ClMudSnarlObj::sauAddArmorPiece},
        {"sauShowArmorPiece", &ClMudSnarlObj::sauShowArmorPiece},
        {"sauSetPosition", &ClMudSnarlObj::sauSetPosition},
        {"sauSetRotation", &ClMudSnarlObj::sauSetRotation},
        {"sauSetSector", &ClMudSnarlObj::sauSetSector},
        {"sauAnchor", &ClMudSnarlObj::sauAnchor},
    };
    QzBindScriptMethods("ClMudSnarlObj", scaMethods);
}

void ClMudSnarlObj::activate()
{
    if (!mActive)
    {
        ClCharacterObj::activate();
    }
}

void ClMudSnarlObj::tickCollision(float deltaSec)
{
    ClCharacterObj::tickCollision(deltaSec);
    mAnchor.hold(*this);
}
