/*
 * Places an item in the level that scripts control and characters can be offered. A script first
 * names the item record and range, which also loads the prop; activation then registers it for
 * drawing. Allowed items are linked in one list shared by the class, and checkAll walks it to find
 * the nearest to a character and sends that item's script "CheckItem" if the character is within
 * its range. The script can answer by giving the item, which sends "ItemWasGiven" back. Drawing,
 * the idle sound, the list and head tracking are switched separately.
 */
#include "Tarvo/GameObjs/ClPlacedItemObj.h"

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

const ClRTTI ClPlacedItemObj::msRTTI = {"ClPlacedItemObj", &ClScriptObj::msRTTI};
// Head of the list of allowed items, linked through their own mpPrev and mpNext, so joining
// allocates nothing.
ClPlacedItemObj* ClPlacedItemObj::mpRoot = nullptr;

namespace
{
// Spares the square root; callers have to compare it with a squared range.
float distanceSquared(const ClVector3d& a, const ClVector3d& b)
{
    const ClVector3d d = a - b;
    return dotProduct3d(d, d);
}
} // namespace

ClPlacedItemObj::ClPlacedItemObj()
{
    mpRTTI = &msRTTI;
}

// Needs initialize to have run for the item to be drawn. Without a prop instance it becomes active
// all the same, and a prop loaded later gets its draw attribute at the next activation. The first
// test stops a second call from taking another attribute.
void ClPlacedItemObj::activate()
{
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    if (!mpPropInstance)
    {
        return;
    }
    mpDrawAttrib = ClDrawManager::smManager.allocateFromPool();
    if (!mpDrawAttrib)
    {
        ClDevConsole::printf("ClPlacedItemObj: {yWARNING}: no free draw attribute for \"%s\"\n",
                             mpObjName ? mpObjName : "");
        // The item stays active, just undrawn; the list and its checks don't depend on the
        // attribute.
        return;
    }
    mpDrawAttrib->mSectorIndex = mSectorIndex;
    mpDrawAttrib->setVisibilitySphere(mLocalOffset, mRadius);
    mpDrawAttrib->setVisibilityMatrix(mLocation.mMatrix);
    mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClPlacedItemObj::draw);
    mpDrawAttrib->mpSetLightsFunc = static_cast<ClDrawAttrib::SetLightsFunc>(&ClPlacedItemObj::updateNearLights);
    ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
}

// Ends the drawing but doesn't itself leave the allowed list or stop the idle sound; disallow and
// disableSfx do that.
void ClPlacedItemObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    releaseDrawAttrib(mpDrawAttrib);
}

void ClPlacedItemObj::removeAllAttributesAndServices()
{
    ClScriptObj::removeAllAttributesAndServices();
    ClDrawManager::smManager.releaseHeld(mpDrawAttrib);
}

void ClPlacedItemObj::draw(ClCamera& camera, int pass)
{
    if (mpPropInstance && mpDrawAttrib)
    {
        ClPropObj::drawInstance(*mpPropInstance, *mpDrawAttrib, camera, mLocation.mMatrix, mLocation.mPosition,
                                mFrameDrawLightMask, pass, nullptr);
    }
}

void ClPlacedItemObj::updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights)
{
    mFrameDrawLightMask = ClDynamicLightManager::getNearestLightMask(mLocation.mPosition, lights);
}

void ClPlacedItemObj::enableSfx()
{
    // A handle already held means the sound is on, so repeated calls don't stack cues. A record
    // lacking either id has no idle sound.
    if (mIdleSfxHandle || !mpItemRecord || !mpItemRecord->mIdleBankId || !mpItemRecord->mIdleCueId)
    {
        return;
    }
    ClAudio::ClCueParameters params;
    params.mPosition = mLocation.mPosition;
    params.mBankID = mpItemRecord->mIdleBankId;
    params.mCueID = mpItemRecord->mIdleCueId;
    params.mIs3D = true;
    // The position is read at this moment, and nothing here passes on a later move. If no cue is
    // free the handle stays 0, so another call can try again.
    mIdleSfxHandle = ClAudio::allocateCue(params);
    if (mIdleSfxHandle)
    {
        ClAudio::keyOnCue(mIdleSfxHandle);
    }
}

void ClPlacedItemObj::disableSfx()
{
    if (mIdleSfxHandle)
    {
        ClAudio::keyOffCue(mIdleSfxHandle);
        ClAudio::releaseCue(mIdleSfxHandle);
        // Zero marks the sound as off, which lets enableSfx start it again and makes a second
        // disableSfx do nothing.
        mIdleSfxHandle = 0;
    }
}

// Checks neither range nor whether the item is allowed; that is left to the caller. The event goes
// to this item's own script, after the character has been given the item.
void ClPlacedItemObj::giveTo(ClCharacterObj* character) const
{
    if (!character)
    {
        return;
    }
    character->giveItem(mpItemRecord, true, true);
    ClScript::handleEvent(mpObjHeader, "ItemWasGiven");
}

void ClPlacedItemObj::sauGiveTo()
{
    ClScriptObj* object = nullptr;
    ClScript::getParam(object);
    // The kind has to be tested before the cast, since a script may pass any object; others are
    // ignored without a message.
    if (object && object->isKindOf(&ClCharacterObj::msRTTI))
    {
        giveTo(static_cast<ClCharacterObj*>(object));
    }
}

void ClPlacedItemObj::sauMarkAsVisibleByPlayer()
{
    bool visible = false;
    ClScript::getParam(visible);
    // The attribute's manager pointer serves as the registered flag, so asking twice for the same
    // state changes nothing.
    const bool registered = mHeadTrackableAttrib.mpAttributeManager != nullptr;
    if (visible && !registered)
    {
        ClHeadTrackableManager::smManager.addAttribute(&mHeadTrackableAttrib, this, false);
    }
    else if (!visible && registered)
    {
        ClHeadTrackableManager::smManager.removeAttribute(&mHeadTrackableAttrib, false);
    }
}

// Puts the item at the head of the list. The flag matters: linking the head a second time would
// set its mpNext to itself, and getNearestPlacedItem would loop for ever.
void ClPlacedItemObj::allow()
{
    if (mbAllowed)
    {
        return;
    }
    mbAllowed = true;
    mpPrev = nullptr;
    mpNext = mpRoot;
    if (mpRoot)
    {
        mpRoot->mpPrev = this;
    }
    mpRoot = this;
}

void ClPlacedItemObj::disallow()
{
    if (!mbAllowed)
    {
        return;
    }
    mbAllowed = false;
    if (mpPrev)
    {
        // With A, B, C linked, removing B joins A to C here and C back to A below.
        mpPrev->mpNext = mpNext;
    }
    else if (mpRoot == this)
    {
        // An item without a predecessor moves the root just when it is the head, so one outside
        // the current list can't cut that list off.
        mpRoot = mpNext;
    }
    if (mpNext)
    {
        mpNext->mpPrev = mpPrev;
    }
    mpPrev = nullptr;
    mpNext = nullptr;
}

// Sends the character along with the event, and the script decides what follows. The edge counts
// as inside: with a range of 5, offsets of 3 and 4 give 25, which is not above 25.
void ClPlacedItemObj::check(ClCharacterObj* character) const
{
    if (!character ||
        distanceSquared(character->mLocation.mPosition, mLocation.mPosition) > mRangeRadius * mRangeRadius)
    {
        return;
    }
    ClScript::handleEvent(mpObjHeader, "CheckItem", 1, ClScriptParam(character->mpObjHeader));
}

// Pays no heed to the items' ranges, and returns null on an empty list. On a tie the item nearer
// the head is kept, which is the one allowed later.
ClPlacedItemObj* ClPlacedItemObj::getNearestPlacedItem(const ClVector3d& point)
{
    ClPlacedItemObj* nearest = nullptr;
    float best = 0.0f;
    for (ClPlacedItemObj* item = mpRoot; item; item = item->mpNext)
    {
        const float d = distanceSquared(point, item->mLocation.mPosition);
        if (!nearest || d < best)
        {
            nearest = item;
            best = d;
        }
    }
    return nearest;
}

// One item at most gets the event. With A at 6 and range 5, and B at 8 and range 10, A is the
// nearest and fails its own range test, so B isn't asked.
void ClPlacedItemObj::checkAll(ClCharacterObj* character)
{
    if (!character)
    {
        return;
    }
    if (const ClPlacedItemObj* item = getNearestPlacedItem(character->mLocation.mPosition))
    {
        item->check(character);
    }
}

// Has to run before the new level's items are allowed, as allow writes to the old head's mpPrev.
void ClPlacedItemObj::staticReset()
{
    QzCallLog::record("ClPlacedItemObj::staticReset");
    // The items went with the last level's memory: only the list is dropped.
    mpRoot = nullptr;
}

void ClPlacedItemObj::sauInit()
{
    const char* name = nullptr;
    float range = 0.0f;
    // Parameters come off in call order, so scripts pass the name first and the range second.
    ClScript::getParam(name);
    ClScript::getParam(range);
    initialize(name, range);
}

// The record and range are set even when there is no prop, so such an item can still be checked
// and given. A null name clears the record.
void ClPlacedItemObj::initialize(const char* name, float range)
{
    mpItemRecord = name ? ClItemDB::instance().getItemRecord(name) : nullptr;
    mRangeRadius = range;
    if (!mpItemRecord || mpItemRecord->mPropAssetName.mSymbolValue == SYMBOL_NULL)
    {
        return;
    }
    const ClAssetCollection* const assets =
        QzAssetRepository::getAssetCollection(mpItemRecord->mPropAssetName.mSymbolValue);
    const ClPropAsset* const asset = assets ? assets->getAsset<ClPropAsset>("drawdata") : nullptr;
    if (ClProp* const prop = asset ? static_cast<ClProp*>(asset->getData()) : nullptr)
    {
        // A second initialisation keeps the instance it made.
        if (!mpPropInstance)
        {
            mpPropInstance = ClPropObj::newPropInstance(prop);
        }
        else
        {
            mpPropInstance->initialize(prop);
        }
        if (mpPropInstance)
        {
            // Fills the offset and radius that activate uses for the visibility sphere, so it has
            // to happen before activation.
            prop->getExtentInfo(mLocalOffset, mExtents, mRadius);
        }
    }
}

void ClPlacedItemObj::sauGetCanPickUpPfxId()
{
    // Zero stands for no record.
    ClScript::returnValue(mpItemRecord ? mpItemRecord->mCanPickUpPfxId : 0);
}

void ClPlacedItemObj::sauGetCannotPickUpPfxId()
{
    ClScript::returnValue(mpItemRecord ? mpItemRecord->mCannotPickUpPfxId : 0);
}

void ClPlacedItemObj::sauGetPfxPosition()
{
    ClVector3d at = mLocation.mPosition;
    if (mpItemRecord)
    {
        // The offset is added along the world axes and doesn't turn with the item. It changes a
        // copy, so the item itself stays put.
        at += ClVector3d(mpItemRecord->mPfxOffsetX, mpItemRecord->mPfxOffsetY, mpItemRecord->mPfxOffsetZ);
    }
    ClScript::returnValue(at);
}

void ClPlacedItemObj::registerScriptMethods()
{
    // The strings are the names scripts call these methods by, so renaming one means changing the
    // scripts as well.
    static const ClScriptMethodEntry<ClPlacedItemObj> scaMethods[] = {
        {"sauSetPosition", &ClPlacedItemObj::sauSetPosition},
        {"sauSetRotation", &ClPlacedItemObj::sauSetRotation},
        {"sauSetSector", &ClPlacedItemObj::sauSetSector},
        {"sauInit", &ClPlacedItemObj::sauInit},
        {"sauAllow", &ClPlacedItemObj::sauAllow},
        {"sauDisallow", &ClPlacedItemObj::sauDisallow},
        {"sauEnableSfx", &ClPlacedItemObj::sauEnableSfx},
        {"sauDisableSfx", &ClPlacedItemObj::sauDisableSfx},
        {"sauGiveTo", &ClPlacedItemObj::sauGiveTo},
        {"sauMarkAsVisibleByPlayer", &ClPlacedItemObj::sauMarkAsVisibleByPlayer},
        {"sauGetCanPickUpPfxId", &ClPlacedItemObj::sauGetCanPickUpPfxId},
        {"sauGetCannotPickUpPfxId", &ClPlacedItemObj::sauGetCannotPickUpPfxId},
        {"sauGetPfxPosition", &ClPlacedItemObj::sauGetPfxPosition},
    };
    QzBindScriptMethods("ClPlacedItemObj", scaMethods);
}
