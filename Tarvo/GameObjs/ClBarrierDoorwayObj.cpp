/*
 * Closes a doorway on three sides with invisible collision walls: left, right and back. The
 * constructor makes the wall pieces once, and they stay for the object's life. activate() gives
 * each a collision attribute from the shared pool, sized from the doorway's dimensions, and
 * deactivate() hands it back. The size therefore has to be set by script before activation.
 */
#include "Tarvo/GameObjs/ClBarrierDoorwayObj.h"

#include <new>

#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/QzUprightFrame.h"

const ClRTTI ClBarrierDoorwayObj::msRTTI = {"ClBarrierDoorwayObj", &ClScriptObj::msRTTI};

namespace
{
constexpr float scHalfPi = 1.5707963f;
} // namespace

void ClBarrierDoorwayObj::ClBarrierDoorwayPieceObj::activate(const ClVector2d& rect, unsigned int sectorIndex)
{
    // The pool can run out. The doorway then works on with this wall missing.
    mpCollisionAttrib = ClCollisionManager::smManager.allocateFromPool();
    if (!mpCollisionAttrib)
    {
        ClDevConsole::printf("ClBarrierDoorwayObj: {yWARNING}: no free collision attribute: a wall is missing\n");
        return;
    }
    mpCollisionAttrib->setRect(rect, true);
    mpCollisionAttrib->mMask = scWallMask;
    mpCollisionAttrib->mStationary = 1;
    setSectorIndex(static_cast<int>(sectorIndex));
    mpCollisionAttrib->mSectorIndex = static_cast<int>(sectorIndex);
    ClCollisionManager::smManager.addAttribute(mpCollisionAttrib, this, false);
}

void ClBarrierDoorwayObj::ClBarrierDoorwayPieceObj::deactivate()
{
    ClCollisionManager::smManager.giveBack(mpCollisionAttrib, true);
}

ClBarrierDoorwayObj::ClBarrierDoorwayObj()
{
    mpRTTI = &msRTTI;
    for (ClBarrierDoorwayPieceObj*& piece : mapCollisionObjects)
    {
        void* const memory = ClMemory::allocate(sizeof(ClBarrierDoorwayPieceObj), 16);
        if (!memory)
        {
            ClDevConsole::printf("ClBarrierDoorwayObj: {yWARNING}: no level memory for a wall: it is left out\n");
            // The entry stays null, which is why the loops over the pieces test each one.
            continue;
        }
        piece = new (memory) ClBarrierDoorwayPieceObj();
    }
}

void ClBarrierDoorwayObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    for (ClBarrierDoorwayPieceObj* piece : mapCollisionObjects)
    {
        if (piece)
        {
            piece->deactivate();
        }
    }
}

void ClBarrierDoorwayObj::activate()
{
    // A second pass would take new attributes from the pool and overwrite the pointers to the
    // first ones.
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    // The walls take half sizes. A doorway 4 wide, 3 high and 2 deep gives w = 2, h = 1.5, d = 1:
    // the side walls stand at x = -2 and 2 with half sizes 1 by 1.5, the back wall at z = -1 with
    // 2 by 1.5. Raising each by h puts its lower edge at the object's origin.
    const float w = mWidth * 0.5f;
    const float h = mHeight * 0.5f;
    const float d = mDepth * 0.5f;
    struct Wall
    {
        ClVector3d mOffset;
        float mTurn;
        ClVector2d mRect;
    } const walls[scWalls] = {
        {ClVector3d(-w, h, 0.0f), scHalfPi, ClVector2d(d, h)},
        {ClVector3d(w, h, 0.0f), -scHalfPi, ClVector2d(d, h)},
        {ClVector3d(0.0f, h, -d), 0.0f, ClVector2d(w, h)},
    };
    for (int i = 0; i < scWalls; ++i)
    {
        ClBarrierDoorwayPieceObj* const piece = mapCollisionObjects[i];
        if (!piece)
        {
            continue;
        }
        ClMatrix m = mLocation.mMatrix;
        // Moved before it is turned, so the offset runs along the doorway's axes and not the
        // wall's.
        m.translateLocal(walls[i].mOffset);
        m.rotateYLocal(walls[i].mTurn);
        piece->activate(walls[i].mRect, static_cast<unsigned int>(mSectorIndex));
        piece->setMatrix(m);
    }
}

void ClBarrierDoorwayObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    for (ClBarrierDoorwayPieceObj* piece : mapCollisionObjects)
    {
        if (piece)
        {
            piece->deactivate();
        }
    }
}

void ClBarrierDoorwayObj::sauSetRotation()
{
    ClScriptObj::sauSetRotation();
    ClMatrix m = mLocation.mMatrix;
    // The script's rotation is already in the matrix here, so the correction works on the final
    // angles.
    QzTurnUpright(m);
    setMatrix(m);
}

void ClBarrierDoorwayObj::sauSetRect()
{
    // The script has to pass width, height and depth in this order.
    ClScript::getParam(mWidth);
    ClScript::getParam(mHeight);
    ClScript::getParam(mDepth);
}

void ClBarrierDoorwayObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClBarrierDoorwayObj> scaMethods[] = {
        {"sauSetPosition", &ClBarrierDoorwayObj::sauSetPosition},
        {"sauSetRotation", &ClBarrierDoorwayObj::sauSetRotation},
        {"sauSetSector", &ClBarrierDoorwayObj::sauSetSector},
        {"sauSetRect", &ClBarrierDoorwayObj::sauSetRect},
    };
    QzBindScriptMethods("ClBarrierDoorwayObj", scaMethods);
}
