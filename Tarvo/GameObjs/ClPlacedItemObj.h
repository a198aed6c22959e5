#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "Tarvo/GameAttribs/ClHeadTrackableManager.h"

class ClCamera;
class ClCharacterObj;
class ClDrawAttrib;
class ClItemRecord;
class ClPropInstance;

// A collectable item a level script places. While allowed it sits in one
// list that the player's check walks each frame: only the nearest allowed
// item is tested, and a character within its range raises "CheckItem" on its
// script, which decides whether it is taken. The list is cleared per level.
class ClPlacedItemObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClPlacedItemObj();

    void removeAllAttributesAndServices() override;
    void activate() override;
    void deactivate() override;
    void draw(ClCamera& camera, int pass);
    void updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights);

    // The idle hum, when the item has one.
    void enableSfx();
    void disableSfx();
    // Into the character's inventory, then "ItemWasGiven".
    void giveTo(ClCharacterObj* character) const;
    void allow();
    void disallow();
    // "CheckItem" with the character when it stands within the range.
    void check(ClCharacterObj* character) const;
    // The allowed item nearest the point (the first of equals); null without any.
    static ClPlacedItemObj* getNearestPlacedItem(const ClVector3d& point);
    // check on the allowed item nearest the character.
    static void checkAll(ClCharacterObj* character);
    static void staticReset();

    // The item's record, prop and range radius.
    void initialize(const char* itemName, float range);
    // Item name and range radius.
    void sauInit();
    void sauAllow() { allow(); }
    void sauDisallow() { disallow(); }
    void sauEnableSfx() { enableSfx(); }
    void sauDisableSfx() { disableSfx(); }
    // A script object that is a character.
    void sauGiveTo();
    // Whether characters may turn their heads to it.
    void sauMarkAsVisibleByPlayer();
    void sauGetCanPickUpPfxId();
    void sauGetCannotPickUpPfxId();
    void sauGetPfxPosition();
    static void registerScriptMethods();

    const ClItemRecord* mpItemRecord = nullptr;
    float mRangeRadius = 0.0f;
    bool mbAllowed = false;
    bool mbModulationColorCalculated = false;
    ClPropInstance* mpPropInstance = nullptr;
    ClVector3d mLocalOffset{0.0f, 0.0f, 0.0f};
    ClVector3d mExtents{0.0f, 0.0f, 0.0f};
    float mRadius = 0.0f;
    ClDrawAttrib* mpDrawAttrib = nullptr;
    int mFrameDrawLightMask = 0;
    ClHeadTrackableAttrib mHeadTrackableAttrib;
    int mIdleSfxHandle = 0;
    ClPlacedItemObj* mpPrev = nullptr;
    ClPlacedItemObj* mpNext = nullptr;

    static ClPlacedItemObj* mpRoot;
};
