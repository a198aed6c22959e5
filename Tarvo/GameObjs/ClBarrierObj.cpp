/*
 * Gives a script-placed barrier one collision attribute from a shared pool for as long as the
 * object is active. sauSetRect, sauSetOptions and sauSetCollisionType only store values; activate
 * copies them into the attribute, so a change made while active shows at the next activation.
 * deactivate and removeAllAttributesAndServices both hand the attribute back to the manager.
 */
#include "Tarvo/GameObjs/ClBarrierObj.h"

#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/DB/ClAutoTraverseDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/QzUprightFrame.h"

const ClRTTI ClBarrierObj::msRTTI = {"ClBarrierObj", &ClScriptObj::msRTTI};

ClBarrierObj::ClBarrierObj()
{
    mpRTTI = &msRTTI;
}

void ClBarrierObj::initializeAttributes()
{
    mDebugDrawAttrib.mpFunc = static_cast<ClDebugDrawFunc>(&ClBarrierObj::debugDraw);
    ClDebugDrawManager::smManager.addAttribute(&mDebugDrawAttrib, this, false);
}

void ClBarrierObj::removeAllAttributesAndServices()
{
    // The base class call has already gone over the object's attributes when giveBack runs, hence
    // false here and true in deactivate.
    ClAttributeObj::removeAllAttributesAndServices();
    ClCollisionManager::smManager.giveBack(mpCollisionAttrib, false);
}

void ClBarrierObj::activate()
{
    // A second pass would take another attribute from the pool and overwrite the only pointer to
    // the first.
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    mpCollisionAttrib = ClCollisionManager::smManager.allocateFromPool();
    // With the pool empty the object still counts as active; deactivating and activating it again
    // makes a new try.
    if (!mpCollisionAttrib)
    {
        ClDevConsole::printf("ClBarrierObj: {yWARNING}: no free collision attribute for \"%s\": it blocks nothing\n",
                             mpObjName ? mpObjName : "");
        return;
    }
    if (mCollisionType == ClCollisionAttrib::CT_CYLINDER)
    {
        // Width 2 and height 3 give 1 and 6. The local offset is set for the rectangle alone.
        mpCollisionAttrib->setCylinder(0.5f * mWidth, 2.0f * mHeight);
    }
    else
    {
        // The rectangle takes half extents about its middle, so the offset lifts it by half the
        // height. Width 4 and height 3 give 2 by 1.5, raised 1.5, which puts the bottom edge at
        // the object's position.
        mpCollisionAttrib->setRect(ClVector2d(0.5f * mWidth, 0.5f * mHeight), mOneSided);
        mpCollisionAttrib->mLocalOffset = ClVector3d(0.0f, 0.5f * mHeight, 0.0f);
    }
    mpCollisionAttrib->mMask = mCollisionMask;
    mpCollisionAttrib->mStationary = 1;
    mpCollisionAttrib->mSectorIndex = mSectorIndex;
    ClCollisionManager::smManager.addAttribute(mpCollisionAttrib, this, false);
}

void ClBarrierObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    ClCollisionManager::smManager.giveBack(mpCollisionAttrib, true);
}

void ClBarrierObj::sauSetRotation()
{
    ClScriptObj::sauSetRotation();
    // The turn is made on a copy, and the result goes in through setMatrix instead of a direct
    // write to mLocation.
    ClMatrix m = mLocation.mMatrix;
    QzTurnUpright(m);
    setMatrix(m);
}

void ClBarrierObj::sauSetRect()
{
    ClScript::getParam(mWidth);
    ClScript::getParam(mHeight);
    ClScript::getParam(mOneSided);
}

void ClBarrierObj::sauSetOptions()
{
    // The array order is the order of the script's switches. On, off, off, off, on sets 0x200 and
    // 0x40000 and clears the other three, among them the default 0x80.
    const uint32_t bits[] = {scBlockPlayers, scBlockEnemies, scBlockNPCs, scBlockCpuPlayers, scCliff};
    for (const uint32_t bit : bits)
    {
        bool on = false;
        ClScript::getParam(on);
        mCollisionMask = on ? (mCollisionMask | bit) : (mCollisionMask & ~bit);
    }
    const char* type = nullptr;
    ClScript::getParam(type);
    mpAutoTraverseRecord = ClAutoTraverseDB::instance().getRecord(type);
    // An unknown type leaves the bit as it was.
    if (mpAutoTraverseRecord)
    {
        mCollisionMask |= scAutoTraverse;
    }
}

void ClBarrierObj::sauSetCollisionType()
{
    ClScript::getParam(mCollisionType);
}

void ClBarrierObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClBarrierObj> scaMethods[] = {
        {"sauSetPosition", &ClBarrierObj::sauSetPosition}, {"sauSetRotation", &ClBarrierObj::sauSetRotation},
        {"sauSetSector", &ClBarrierObj::sauSetSector},     {"sauSetRect", &ClBarrierObj::sauSetRect},
        {"sauSetOptions", &ClBarrierObj::sauSetOptions},   {"sauSetCollisionType", &ClBarrierObj::sauSetCollisionType},
    };
    QzBindScriptMethods("ClBarrierObj", scaMethods);
}
