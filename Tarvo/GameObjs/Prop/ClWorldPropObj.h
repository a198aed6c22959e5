#pragma once
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClLinkedList.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

class ClCollisionAttrib;
class ClPhysicsAttrib;
class ClRigidBody;
class ClWorldAnimController;

// A placed instance of the world geometry as a scripted, damageable prop:
// drawn through the world's instance drawing with matrices it supplies, its
// sub-objects animated by the instance's own animations, one collision volume
// per sub-object (or one for the whole), hanging edges that move with it, and
// breaking into pieces or playing its one breaking animation when destroyed.
// The world prop manager switches it with its sector.
class ClWorldPropObj : public ClPropObj
{
public:
    static const ClRTTI msRTTI;

    enum eExplodeState
    {
        E_INITIAL_STATE = 0,
        E_EXPLODING = 1
    };
    static constexpr float scDeathFadeTime = 1.75f;
    static constexpr int scRecordNameSize = 64;

    // One sub-object's collision volume: strikes on it go to the world prop.
    class ClSubobjCollisionData : public ClAttributeObj
    {
    public:
        static const ClRTTI msRTTI;

        ClSubobjCollisionData();
        bool handleMessage(const ClMsg* msg) override;

        ClCollisionAttrib* mpCollisionAttrib;
        ClWorldPropObj* mpOwner;
    };

    ClWorldPropObj();

    void updateMatrix(const ClMatrix& matrix) override;
    bool handleMessage(const ClMsg* msg) override;
    void removeAllAttributesAndServices() override;
    void setSectorIndex(int sector) override;
    void reset() override;
    // Through the manager: wanted active, and active while its sector is loaded.
    void activate() override;
    void deactivate() override;
    void setAssetCollection(SYMBOL) override {}
    bool struck(const ClAttributeObj* attacker, const ClAttributeObj* implement, int damage,
                const ClAttackRecord* record, int attackMask, int metaAttackMask) override;
    void draw(ClCamera& camera, int flags) override;
    void tickAction(float dt) override;
    void tickCollision(float dt) override;
    void tickBuild(float) override { mDeferAnimStarts = false; }
    void handleExplosion(const ClMsgExplosion* msg) override;
    void handleStruckAndDestroyedProp(const ClVector3d&, float) override;

    // Binds the first world instance whose name hashes to `name` (collision
    // type, physics type, one volume per sub-object, volumes ignored by arrows).
    // A second initialisation keeps the prop's place in the manager.
    void initialize(const char* name, int collisionType, int physicsType, bool useSubObjects, bool ignoreArrows);
    void initialize(unsigned int name, int collisionType, int physicsType, bool useSubObjects, bool ignoreArrows);
    // The level loader's binding of instance `index`, without collision or physics.
    void initializeFromInstance(int index);

    // The manager's switches. A prop without an instance is never activated.
    void activateInternal();
    void deactivateInternal();
    void enableCollision();
    // Deferred inside walks of the collision manager (strikes, explosions).
    void disableCollision(bool deferred = false);

    int getNumSubObjects() const;
    // The definition's sub-object `index` while its data is loaded, else null.
    const ClWorld::ClInstanceDefinitionSubObject* getDefinitionSubObject(int index) const;
    // Animation matrix `index` x the sub-object's own x the prop's.
    ClMatrix getSubobjToWorldMatrix(int index, const ClWorld::ClInstanceDefinitionSubObject& subObject) const;

    void setAnim(int index, int transitionTime, char cycleType, float timeFactor, bool looping,
                 unsigned int segmentMask);
    // Active: posed now; inactive: kept for the next activation.
    void setAnimationEnd(int index);
    void setAnimationStart(int index);
    // The box in the prop's space; the draw volume and the collision volumes follow.
    void updateBoundingBox(ClVector3d minimum, ClVector3d maximum);

    int allocatePieces(const ClWorld::ClInstance* instance);
    void goToPieces(ClWorld::ClInstance* instance);
    void generateExplosionImpulse(const ClMsgExplosion* msg);
    void resurrect();
    ClRigidBody* getRigidBody() const;

    // Instance name, collision type, physics type, use sub-objects, ignore arrows.
    void sauWorldPropInit();
    void sauSetAnim();
    void sauFinishAnim() { mScriptWaitingOnAnim = true; }
    void sauIsPlayingAnim();
    void sauStopAnim();
    void sauEnableLedges() { mbLedgesEnabled = true; }
    void sauDisableLedges() { mbLedgesEnabled = false; }
    void sauSetAnimationEnd();
    void sauSetAnimationStart();
    void sauResurrect() { resurrect(); }
    void sauDisableCollision();
    void sauSetIsGrass() {}
    // The record's name, copied; it applies at the next initialisation.
    void sauSetDBRecord();
    static void registerScriptMethods();

    ClWorld::ClInstance* mpWorldPropInstance;
    bool mIsPlayingAnim;
    bool mScriptWaitingOnAnim;
    ClWorldAnimController* mpAnimController;
    ClPhysicsAttrib* mpPhysicsAttrib;
    int mPhysicsType;
    bool mbIgnoreArrows;
    ClLinkedList mPieceList;
    eExplodeState mExplodeState;
    int mAnimationTime;
    int mAnimationId;
    bool mIsUsingSubObjectsForCollision;
    int mNumSubobjs;
    ClMatrix* mpSubobjMatrices;
    ClMatrix* mpSubobjToWorldMatrices;
    ClSubobjCollisionData* mpSubobjCollisionData;
    ClWorldPropObj* mpNextManagedWorldPropObj;
    bool mbActivePending;
    bool mbLedgesEnabled;
    char mstrRecordName[scRecordNameSize]; // empty for none
    bool mDeferAnimStarts;
    ClDeferredAnimParams mDeferredAnimParams;
    bool mbManaged; // on a sector list of the manager

private:
    void resumeWaitingScript();
    // The prop's matrix moved to its box centre.
    ClMatrix boxMatrix() const;
    const ClWorld::ClInstanceDefinition* getDefinition() const;
    void placeProxy(int index);
    void releasePhysicsAttrib();
};
