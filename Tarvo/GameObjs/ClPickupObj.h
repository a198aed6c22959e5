#pragma once
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"

class ClCamera;
class ClCharacterObj;
class ClDrawAttrib;
class ClFadeService;
class ClItemRecord;
class ClPickupRecord;
class ClScriptObj;
class ClTickAttrib;

// A small dropped object (health, an item) that hops where it was dropped,
// shows itself when a human-controlled character comes near, drifts towards
// it when close and gives itself on contact.
class ClPickupObj : public ClAttributeObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr float scGravity = 32.2f;
    static constexpr float scMaxDrift = 20.0f;
    static constexpr float scVisibilityBand = 2.0f;
    static constexpr int scMaxNavFailures = 4;

    ClPickupObj();

    bool handleMessage(const ClMsg* msg) override;
    void initializeAttributes() override;
    void removeAllAttributesAndServices() override;
    // Keeps a shown pickup's draw registration with it.
    void updateMatrix(const ClMatrix& matrix) override;
    virtual void draw(ClCamera& camera, int pass);
    void updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights);
    virtual void tickCollision(float dt);
    virtual void tick(float dt);
    virtual void tickFinal(float dt);

    void setup(ClAttributeObj* source, const ClPickupRecord* record);
    void release();
    // Whether the character takes it (only asks when `testOnly`).
    bool applyPickup(ClCharacterObj* character, bool testOnly);
    void fadeOut();
    void show();
    void hide();
    // The height of the single hop after a drop.
    float calcHeightOffset() const;

    void setNotificationObject(ClScriptObj* object) { mpNotifyOnPickup = object; }
    void setOverrideTime(float time)
    {
        mOverrideTime = time;
        mOverrideTimeSet = true;
    }
    void setNavFailureForChar(ClCharacterObj* character);
    bool getNavFailureForChar(const ClCharacterObj* character) const;

    float mAge;
    float mVel;
    float mRotation;
    bool mDone;
    bool mbVisible;
    bool mbFading;
    bool mbHasProp;
    ClPropInstance mPropInstance;
    unsigned int mPfxHandle;
    ClDrawAttrib* mpDrawAttrib;
    int mFrameDrawLightMask;
    const ClItemRecord* mpItemRecord;
    ClFadeService* mpFadeService;
    // What it rides on: the walkable object its dropper stood on.
    ClAttributeObj* mpAttachedToObj;
    ClVector3d mExtents;
    float mRadius;
    int mPfxId;
    ClVector3d mModulationColor;
    const ClPickupRecord* mpPickupRecord;
    ClTickAttrib* mpTickAttrib;
    ClVector3d mLocalOffset;
    ClCharacterObj* mpNavFailureArray[scMaxNavFailures];
    ClScriptObj* mpNotifyOnPickup;
    float mOverrideTime;
    bool mOverrideTimeSet;
    int mBankID;
    int mCueID;

private:
    void notify(const char* name);
    // The tint: the dropper's own, else the ground's under the pickup.
    void takeTint(const ClAttributeObj* source);
};
