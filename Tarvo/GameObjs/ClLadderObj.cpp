/*
 * Places a climbable surface in the level and keeps climbers on it. The script gives size and type
 * through sauInitLadder, activate builds a collision volume from them, and the two clamp methods
 * move a world point into the local frame, limit it there and move it back. Size and type must be
 * set before activate, which is where the volume reads them.
 */
#include "Tarvo/GameObjs/ClLadderObj.h"

#include <algorithm>

#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/QzUprightFrame.h"

const ClRTTI ClLadderObj::msRTTI = {"ClLadderObj", &ClScriptObj::msRTTI};

namespace
{
// Low first, then high: a range upside down ends on its high end.
float clampLowHigh(float value, float low, float high)
{
    // With low 2 and high 1, a value of 5 stays 5 and then becomes 1, and a value of 0 becomes 2
    // and then 1.
    return std::min(std::max(value, low), high);
}
} // namespace

ClLadderObj::ClLadderObj()
{
    mpRTTI = &msRTTI;
}

void ClLadderObj::initializeAttributes()
{
    mDebugDrawAttrib.mpFunc = static_cast<ClDebugDrawFunc>(&ClLadderObj::debugDraw);
    ClDebugDrawManager::smManager.addAttribute(&mDebugDrawAttrib, this, false);
}

void ClLadderObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    ClCollisionManager::smManager.giveBack(mpCollisionAttrib, false);
}

uint32_t ClLadderObj::getTypeMask() const
{
    static const SYMBOL scNettleWall = QzMakeSymbol("NettleWall");
    static const SYMBOL scWireHorizontal = QzMakeSymbol("WireHorizontal");
    static const SYMBOL scRoof = QzMakeSymbol("Roof");
    const SYMBOL type = mType.getSymbol();
    if (type == scNettleWall)
    {
        return scNettleWallMask;
    }
    if (type == scWireHorizontal)
    {
        return scWireHorizontalMask;
    }
    if (type == scRoof)
    {
        return scRoofMask;
    }
    // An unknown or null type name ends here and counts as a plain ladder.
    return scLadderMask;
}

void ClLadderObj::activate()
{
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    mpCollisionAttrib = ClCollisionManager::smManager.allocateFromPool();
    if (!mpCollisionAttrib)
    {
        // Nothing to climb until it is activated again with a volume free.
        ClDevConsole::printf("ClLadderObj: {yWARNING}: no free collision attribute for \"%s\": not climbable\n",
                             mpObjName ? mpObjName : "");
        return;
    }
    // The rectangle takes half sizes about its centre, while the object's position is on the
    // bottom edge. A width of 2 and a height of 6 give halves of 1 and 3, with the centre lifted
    // by 3.
    mpCollisionAttrib->setRect(ClVector2d(mWidth * 0.5f, mHeight * 0.5f), false);
    mpCollisionAttrib->mLocalOffset = ClVector3d(0.0f, mHeight * 0.5f, 0.0f);
    mpCollisionAttrib->mMask = getTypeMask();
    mpCollisionAttrib->mStationary = 1;
    mpCollisionAttrib->mSectorIndex = mSectorIndex;
    ClCollisionManager::smManager.addAttribute(mpCollisionAttrib, this, false);
}

void ClLadderObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    ClCollisionManager::smManager.giveBack(mpCollisionAttrib, true);
}

ClVector3d ClLadderObj::clampToLadder(float fCharRadiusXY, const ClVector3d& vPos, float fBottomExtent,
                                      float fTopExtent, float* pfT) const
{
    ClMatrix toLocal = mLocation.mMatrix;
    toLocal.fastInverse();
    ClVector3d local = toLocal.transform4x3(vPos);
    // Both limits are kept from crossing: a ladder narrower than the climber leaves only the
    // centre line, and one too short leaves only fBottomExtent. For width 2, height 6, radius 0.3
    // and extents 0.5 and 1, half is 0.7 and top is 5. A local point (1, 6, 0) then gives a
    // fraction of 5.5 / 4.5, about 1.22, and is held at (0.7, 5, 0.3).
    const float half = 0.5f * std::max(0.0f, mWidth - 2.0f * fCharRadiusXY);
    const float top = std::max(fBottomExtent, mHeight - fTopExtent);
    if (pfT && top - fBottomExtent > 0.0f)
    {
        *pfT = (local.y - fBottomExtent) / (top - fBottomExtent);
    }
    local.x = clampLowHigh(local.x, -half, half);
    local.y = clampLowHigh(local.y, fBottomExtent, top);
    local.z = fCharRadiusXY;
    return mLocation.mMatrix.transform4x3(local);
}

ClVector3d ClLadderObj::clampToWire(float fCharHeightOffset, const ClVector3d& vPos, float* pfT) const
{
    ClMatrix toLocal = mLocation.mMatrix;
    toLocal.fastInverse();
    ClVector3d local = toLocal.transform4x3(vPos);
    // The fraction is taken before the clamp, so a value below 0 or above 1 tells the caller that
    // the point is past an end. Without length *pfT is left untouched, so the caller must give it
    // a value first.
    if (pfT && mHeight > 0.0f)
    {
        *pfT = local.y / mHeight;
    }
    local.x = 0.0f;
    local.y = clampLowHigh(local.y, 0.0f, mHeight);
    local.z = fCharHeightOffset;
    return mLocation.mMatrix.transform4x3(local);
}

void ClLadderObj::sauSetRotation()
{
    // The base method must run first, as it sets the matrix that is then turned upright.
    ClScriptObj::sauSetRotation();
    ClMatrix m = mLocation.mMatrix;
    QzTurnUpright(m);
    setMatrix(m);
}

void ClLadderObj::sauInitLadder()
{
    const char* type = nullptr;
    // The reads follow the order of the script's arguments: width, height, type.
    ClScript::getParam(mWidth);
    ClScript::getParam(mHeight);
    ClScript::getParam(type);
    mType.mSymbolValue = type ? QzMakeSymbol(type) : SYMBOL_NULL;
    mType.mHasBeenSet = true;
}

void ClLadderObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClLadderObj> scaMethods[] = {
        {"sauSetPosition", &ClLadderObj::sauSetPosition},
        {"sauSetRotation", &ClLadderObj::sauSetRotation},
        {"sauSetSector", &ClLadderObj::sauSetSector},
        {"sauInitLadder", &ClLadderObj::sauInitLadder},
    };
    QzBindScriptMethods("ClLadderObj", scaMethods);
}
