// The character object's life: construction, set-up from its record and
// figure, attributes and simulation, activation, messages and the script
// methods. The other ClCharacterObj*.cpp files hold the rest of the class:
// Control (inputs, possession, the behavior stack), Tick (the frame's work),
// Movement, Targeting, Draw, Damage (whether and how a blow lands, death),
// Blows (the struck-by messages), WeaponHits (weapon collision and impacts),
// Weapons, Projectiles, Voice, Links, Traversal, Queries and Triggers.
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "QzEngine/Game/Actor/ClActorInitData.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "Tarvo/GameObjs/Character/ClMountedOperatorObj.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClExplodeAttribManager.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Game/Physics/ClSimulationManager.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzString.h"
#include "Tarvo/AI/Actions/ClActionFace.h"
#include "Tarvo/AI/Actions/ClActionNav.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/GameObjs/Character/ClArmorPieceObj.h"
#include "Tarvo/GameObjs/Character/QzSpritePowers.h"
#include "Tarvo/DB/ClSpritePowerDB.h"
#include <algorithm>
#include <new>
#include "Tarvo/DB/ClAttackDB.h"

const ClRTTI ClCharacterObj::msRTTI = {"ClCharacterObj", &ClScriptObj::msRTTI};
namespace
{
// A whole number of the current store; 0 for a key it lacks.
int storeInt(const char* key)
{
    // A missing key gives the same 0 as a stored zero, so callers cannot tell them apart;
    // setEnemyDBName treats both as not set.
    const int index = ClPersistentStore::getIndex(QzMakeSymbol(key));
    const int* value = index >= 0 ? ClPersistentStore::sCurrentStore.getIntData(index) : nullptr;
    return value ? *value : 0;
}
} // namespace

// Builds an idle character with no AI and no place in the character lists. initializeBySymbol
// creates the figure, targeting and AI, and activate enters the character in the managers.
ClCharacterObj::ClCharacterObj()
    : mpAI(nullptr), mpSpawner(nullptr), mpCreator(nullptr), mpEnemyRecord(nullptr), mpWeapon{},
      mCurBehaviorType(0), mpLinkedMovePartner(nullptr), mLoopTimes(0), mCurVelocity(0.0f, 0.0f, 0.0f),
      mTimeInAir(0.0f), mbPossessed(false), mbPureRudiCharacter(false), mEngineAdapter(this), mIsDynamic(false),
      mCharacterManagerHandle(0), mpNextActiveCharacter(nullptr), mpNextDeadCharacter(nullptr),
      mbIsInActiveCharacterList(false), mbIsInDeadCharacterList(false), maPersistentInputs{}, mNumPersistentInputs(0),
      mNewOneShotScriptFlags(0), mOldOneShotScriptFlags(scUnalertedFlag)
{
    mpRTTI = &msRTTI;
}

bool ClCharacterObj::smBreathEnabled = true;

ClCharacterObj* ClCharacterObj::dynamicCast(const InCharacter& character)
{
    // Asked first, so a character that is not playable gives null even when a ClGameCharacter
    // stands behind the interface. The dynamic_cast below then turns away other implementations of
    // the interface.
    if (!character.isPlayable())
    {
        return nullptr;
    }
    const auto* adapter = dynamic_cast<const ClGameCharacter*>(&character);
    return adapter ? adapter->getPointer() : nullptr;
}
namespace
{
// Input and action ids, looked up once by name.
ClAiConstantId sInpEndOfBlend(ClAiConstants::eInputs, "INP_END_OF_BLEND");
ClAiConstantId sInpLooped(ClAiConstants::eInputs, "INP_LOOPED");
ClAiConstantId sInpLoopedSoon(ClAiConstants::eInputs, "INP_LOOPED_SOON");

// Constructs T in engine memory by placement new and returns null when there is none. The object
// does not come from plain new, so it must not be given to plain delete.
template <typename T> T* allocateInPlace()
{
    void* memory = ClMemory::allocate(sizeof(T), 16);
    return memory ? new (memory) T() : nullptr;
}
} // namespace

void ClCharacterObj::releaseActor()
{
    // Clearing the pointer lets both a repeated set-up and prepForDestroy call this, whether or
    // not a figure exists.
    if (mpActor)
    {
        mpActor->release();
        mpActor = nullptr;
    }
}

ClRuvoActor* ClCharacterObj::getRuvoActor() const
{
    // The type tag is tested before the cast. An actor of another type gives null just as a
    // missing one does, so callers have to check the result.
    return mpActor && mpActor->getType() == ACTOR_TYPE_RUVO ? static_cast<ClRuvoActor*>(mpActor) : nullptr;
}

// Works in a fixed order: play state, figure, targeting, enemy record, asset collection,
// transforms, and last the AI and steering. Later steps read what earlier ones made, for example
// the colour adjustment and the steering mode come from the record. The unnamed container type
// parameter has no effect.
void ClCharacterObj::initializeBySymbol(ClActorType type, SYMBOL, SYMBOL containerId, const char* pEnemyDBName)
{
    // Flags take their play values.
    mbEnableAI = true;
    mbCharacterAsWeaponOn = false;
    mCharacterSeparationEnabled = true;
    mCharacterSeparationNever = false;
    mImmovable = false;
    mOnGround = false;
    mOnGroundBack = false;
    mbPickupEnabled = true;
    mbIgnorePlayers = false;
    mbIgnoreEnemies = false;
    mCrashMovement = false;
    mbDotActive = false;
    mbIsTargetable = true;
    mbSauceInvulnerable = false;
    mbVulnerableAiPlayer = false;
    mbSpritePowerInvulnerable = false;
    mbNotetrackInvulnerable = false;
    mbDeflectAttack = false;
    mbCounterProjectile = false;
    mbDeflectForceRecoil = false;
    mbUnstrikeable = false;
    mbUnmagickable = false;
    mbTeamAttackCharge = false;
    mbTargetableByPlayers = true;
    mbDamageModifierEnabled = true;
    mGravityEnabled = true;
    mCollideWithCliffs = true;
    mDieWhenCrossingCliffs = false;
    mFastCollisionEnabled = false;
    mAirborne = true;
    mIgnoreMaxAttackers = false;
    mHasJumpTarget = false;
    mHasJumpNavTarget = false;
    mWorldCollisionEnabled = true;
    mbGiveUpAttackCookie = false;
    mbActionTicked = false;
    mbDyingMessageSent = false;
    mbUseSavedCamHeading = false;
    mbIgnoreSprites = false;
    mbHasDied = false;

    const ClVector3d zero(0.0f, 0.0f, 0.0f);
    mCollectionName = SYMBOL_NULL;
    mpAI = nullptr;
    mpSpawner = nullptr;
    mpCreator = nullptr;
    mpAttackRecord = nullptr;
    mpEnemyRecord = nullptr;
    mLoopTimes = 0;
    mImmobilizedType = 0;
    mDamageShield = 0;
    mExtraCollisionInclusionMask = mExtraCollisionExclusionMask = 0;
    mExtraCollisionObjectInclusionMask = mExtraCollisionObjectExclusionMask = 0;
    mCounterProjectileBoneIndex = 0;
    mCounterProjectileOverride = 0;
    mInvulExcludeAttackMask = mInvulIncludeAttackMask = 0;
    mDeflectExcludeAttackMask = mDeflectIncludeAttackMask = 0;
    mCounterProjectileExcludeMask = mCounterProjectileIncludeMask = 0;
    mUnstrikeableExcludeAttackMask = mUnstrikeableIncludeAttackMask = 0;
    mReactToAttackMask = 0;
    myStruckAttackMask = 0;
    mpCarriedObject = nullptr;
    mpWalkableObject = nullptr;
    mpZLockTarget = nullptr;
    mpTargetOnObject = nullptr;
    mpOverridenTargetObj = nullptr;
    mRepeatedKillCount = 0;
    mRepeatedKillTimer = 0.0f;
    mCurVelocity = zero;
    mWorldVelocity = zero;
    mPrevWorldVelocity = zero;
    mNewOneShotScriptFlags = 0;
    mpController = nullptr;
    for (int& handle : maDotHandles)
    {
        handle = 0;
    }
    mfHealthRegenTimer = 0.0f;
    mpEncounterTarget = nullptr;
    mbEncounterTargetIsDynamicChar = false;
    mTimeInAir = 0.0f;
    mNumQueuedLinkedMoves = 0;
    mStunMask = 0;
    mStunTimer = 0.0f;
    mBlockLevel = 0;
    mProjectileTimer = 0.0f;
    mpRider = nullptr;
    mpMount = nullptr;
    mLastValidPosition = zero;
    mDeathDelayTime = 0.0f;
    // The same start value as in the constructor.
    mOldOneShotScriptFlags = scUnalertedFlag;
    mMountBoneId = 30;

    setGravity(scGlobalGravity);

    // A character set up again gives its old figure back first.
    releaseActor();
    mpActor = ClActor::createActor(type, this);
    mpCurActionStateMachine = nullptr;

    // A failed allocation is only logged. The character goes on with a null mpTargeting, which is
    // why the other methods test it before use.
    mpTargeting = allocateInPlace<ClTargeting>();
    if (mpTargeting)
    {
        mpTargeting->initialize(this);
        mpTargeting->setTargetingType(0);
    }
    else
    {
        ClDevConsole::printf("ClCharacterObj: {rERROR}: no memory for the targeting\n");
    }
    mTargetableAttrib.mTargetMeList.initialize(this);
    mTargetableAttrib.mTargetMeList.clear();
    mPerceptions.initialize(this);

    stopAllPersistentInputs();
    // Puts the character back at the identity matrix, so a position given before set-up is lost;
    // scripts have to place the character afterwards.
    reset();

    // The figure must already exist when the collection is set, and the record must be read before
    // the colour adjustment below and the choice of steering at the end.
    setEnemyDBName(pEnemyDBName);
    setAssetCollection(containerId);
    ClRuvoActor* const actor = getRuvoActor();
    if (mpEnemyRecord && actor)
    {
        actor->setHSLAdjustment(mpEnemyRecord->mColorAdjustH, mpEnemyRecord->mColorAdjustS,
                                mpEnemyRecord->mColorAdjustL);
    }
    if (mbPossessed && mpActor)
    {
        mpActor->possess();
    }
    // createTransforms stands first in the condition, so the transform nodes are made even for a
    // character without a skeleton.
    if (createTransforms() && actor && actor->getSkeleton())
    {
        actor->getSkeleton()->SetBoneArray(mpTransformNode);
    }
    if (actor)
    {
        actor->createCollisionSpheres();
    }

    // A possessed character gets neither an AI object nor steering. Its mpAI stays null, as it
    // also does when memory runs out.
    if (!mbPossessed)
    {
        void* memory = ClMemory::allocate(sizeof(ClAIObj), 16);
        mpAI = memory ? new (memory) ClAIObj(this) : nullptr;
        if (!mpAI)
        {
            ClDevConsole::printf("ClCharacterObj: {rERROR}: no memory for the AI controller\n");
        }
        // Only a record whose flight value is 1 gives flying steering; any other value, or no
        // record, gives walking.
        mSteering.initialize(this, mpEnemyRecord && mpEnemyRecord->mFlight == 1 ? STEER_FLYING : STEER_WALKING);
    }
}

void ClCharacterObj::setEnemyDBName(const char* name)
{
    // A possessed character keeps the record and stats it has.
    if (mbPossessed)
    {
        return;
    }
    // A failed lookup clears the record but leaves the earlier stats standing. A null or empty
    // name does so silently; an unknown one is logged.
    mpEnemyRecord = name && name[0] ? ClEnemyDB::instance().getEnemyRecord(name) : nullptr;
    if (!mpEnemyRecord)
    {
        if (name && name[0])
        {
            ClDevConsole::printf("ClCharacterObj: {rERROR}: no enemy \"%s\" in the database\n", name);
        }
        return;
    }
    const ClEnemyRecord& r = *mpEnemyRecord;
    // The faction it had until now; activation registers the new one.
    mTargetableAttrib.mFactionID = getFactionID();
    mCharacterStats.mMaxHP = r.mMaxHitPoints;
    mCharacterStats.mHP = r.mMaxHitPoints;
    // Playable characters take their health from the store instead. Health is stored under the
    // record's name, while the maximum is one value shared by all of them.
    if (isPlayable())
    {
        char key[256];
        QzSnprintf(key, sizeof(key), "/Player/%s/Health", name);
        mCharacterStats.mHP = storeInt(key);
        mCharacterStats.mMaxHP = storeInt("/Player/MaxHealth");
        // The maximum is settled first because the health may fall back to it. With 120 in the
        // record, a stored maximum of 150 and no stored health give 150 of 150; with neither
        // stored the result is 120 of 120; a stored health of 80 stays 80.
        if (mCharacterStats.mMaxHP < 1)
        {
            mCharacterStats.mMaxHP = r.mMaxHitPoints;
        }
        if (mCharacterStats.mHP < 1)
        {
            mCharacterStats.mHP = mCharacterStats.mMaxHP;
        }
    }
    mCharacterStats.setSpellImmunities(static_cast<int>(r.mSpellImmunityMask));
    mCharacterStats.mCloseFollowRange = r.mCloseFollowRange;
    mCharacterStats.mFarFollowRange = r.mFarFollowRange;
    mCharacterStats.mExtremeFollowRange = r.mExtremeFollowRange;
    mCharacterStats.mVisionRange = r.mVisionRange;
    mCharacterStats.mVisionCone = r.mVisionCone;
    mCharacterStats.mProjectileRange = r.mProjectileRange;
    mCharacterStats.mFaction = r.mFactionID;
    mMaxLoops = r.mMaxLoopTimes;
}

void ClCharacterObj::setAssetCollection(SYMBOL containerId)
{
    mCollectionName = containerId;
    if (mpActor)
    {
        mpActor->initialize(ClActorInitData(containerId), false, mIsDynamic ? this : nullptr);
    }
    // Loops animation 0 as the starting pose. It has to follow the figure's initialization, since
    // setAnim passes over a figure that holds no data.
    setAnim(0, 0, 0, 1.0f, true, 0xFFFFFFFFu, 0);
}

void ClCharacterObj::setAnim(int animId, int transitionTime, char cycleType, float timeFactor, bool looping,
                             unsigned int startTime, int segment)
{
    ClRuvoActor* const actor = getRuvoActor();
    // A negative id or a figure without data leaves the character's own animation as it is, but
    // the loop below still runs.
    if (actor && actor->hasFigure() && animId >= 0)
    {
        actor->setRuvoAnim(animId, transitionTime, cycleType, timeFactor, looping, startTime, segment);
    }
    // The mounted figures follow from their own start, whatever the id.
    for (int i = 0; i < mNumMountedOperators && i < scMaxMountedOperators; ++i)
    {
        // Empty slots and operators without a figure are passed over.
        if (ClRuvoActor* const figure = mapMountedOperators[i] ? mapMountedOperators[i]->mpRuvoActor : nullptr)
        {
            figure->setRuvoAnim(animId, transitionTime, cycleType, timeFactor, looping, 0xFFFFFFFFu, segment);
        }
    }
}

void ClCharacterObj::startUsingMorpherMemory()
{
    ClCharacterManager::startUsingMorpherMemory();
}

void ClCharacterObj::stopUsingMorpherMemory()
{
    ClCharacterManager::stopUsingMorpherMemory();
}

void ClCharacterObj::initializeCollisionAttrib(const ClEnemyRecord* record)
{
    // Without a record there are no radii to build from, so the character simply has no collision
    // attribute.
    if (!record)
    {
        return;
    }
    mpCollisionAttrib = ClCollisionManager::smManager.allocateFromPool();
    if (!mpCollisionAttrib)
    {
        ClDevConsole::printf("ClCharacterObj: {yWARNING}: no free collision attribute\n");
        return;
    }
    // One ellipsoid has to cover all three uses, so the widest radius wins, and the height is
    // never less than the width. Radii of 0.5, 0.6 and 0.8 with a weapon height of 0.7 give 0.8
    // across and 0.8 high.
    const float radiusXY = std::max({record->mSeparationCollisionRadiusXY, record->mMovementCollisionRadiusXY,
                                     record->mWeaponCollisionRadiusXY});
    mpCollisionAttrib->setEllipsoid(radiusXY, std::max(radiusXY, record->mWeaponCollisionRadiusZ));
    // Lifts the ellipsoid's centre above the character's origin by the vertical movement radius.
    mpCollisionAttrib->mLocalOffset = ClVector3d(0.0f, 0.0f, record->mMovementCollisionRadiusZ);
    // One bit for each group: faction 0 gives 1, faction 1 gives 2, and every other faction shares
    // 4.
    mpCollisionAttrib->mMask = record->mFactionID == 0 ? 1u : record->mFactionID == 1 ? 2u : 4u;
    mpCollisionAttrib->mStationary = 1;
    // Registered last, when shape, offset and mask are complete.
    ClCollisionManager::smManager.addAttribute(mpCollisionAttrib, this, false);
}

void ClCharacterObj::initializeAttributes()
{
    // This attribute is a member, not a pooled object. The code in activate and deactivate here
    // does not touch it; removeAllAttributesAndServices takes it out.
    ClExplodeAttribManager::smManager.addAttribute(&mExplodeAttrib, this, false);
    mCharacterSeparationEnabled = true;
    mCharacterSeparationNever = false;
    mWorldCollisionEnabled = true;
    mImmobilizedType = 0;
}
namespace
{
// Takes the pointer by reference and nulls it, so calling it again for the same attribute does
// nothing. The teardown relies on that, because deactivate and removeAllAttributesAndServices both
// release the tick, draw and collision attributes.
template <typename Manager, typename Attrib> void releaseToPool(Manager& manager, Attrib*& attribute)
{
    if (attribute)
    {
        // An attribute that is still registered must leave its manager before it returns to the
        // pool, or the manager would go on holding a pooled object. One that was never registered
        // goes straight back.
        if (attribute->mpAttributeManager)
        {
            manager.removeAttribute(attribute, false);
        }
        manager.releaseToPool(attribute, false);
        attribute = nullptr;
    }
}
} // namespace

void ClCharacterObj::removeAllAttributesAndServices()
{
    ClScriptObj::removeAllAttributesAndServices();
    if (mExplodeAttrib.mpAttributeManager)
    {
        ClExplodeAttribManager::smManager.removeAttribute(&mExplodeAttrib, false);
    }
    releaseToPool(ClTickManager::smManager, mpTickAttrib);
    releaseToPool(ClDrawManager::smManager, mpDrawAttrib);
    releaseToPool(ClCollisionManager::smManager, mpCollisionAttrib);
    // Needed here as well, because deactivate returns early for an inactive or possessed character
    // and then leaves the list alone.
    ClCharacterManager::removeFromActiveList(this);
}

void ClCharacterObj::reset()
{
    ClMatrix identity;
    identity.loadIdentity();
    setMatrix(identity);
    teleported();
    // The history, the last striker, the time of the strike and the dynamic flag belong together,
    // so they are cleared as one.
    mStruckByHistory.reset();
    mpLastCharacterToStrikeMe = nullptr;
    mLastCharacterToStrikeMeTime = 0.0f;
    mLastCharacterToStrikeMeIsDynamic = false;
}

void ClCharacterObj::initializeSimulation()
{
    ClRuvoActor* const actor = getRuvoActor();
    // The simulations are described in the figure's animation data, so without a figure or its
    // data there is nothing to start.
    const ClAnimBin* const data = actor ? actor->getAnimData() : nullptr;
    if (!data)
    {
        return;
    }
    ClMatrix identity;
    identity.loadIdentity();
    const int count = static_cast<int>(data->getCharacterSimulationDataCount());
    // New ids are appended behind those already held, and the loop stops when the array is full. A
    // missing record is skipped without using up a slot.
    for (int n = 0; n < count && mNumSimulations < scMaxSimulations; ++n)
    {
        uint32_t size = 0;
        const ClSimulationHeader* const record = data->getDataForNthSimulation(n, &size);
        if (!record)
        {
            continue;
        }
        const int id = ClSimulationManager::addSimulation(ClSimulationManager::eCharacter, record, size, actor);
        if (id < 0)
        {
            break; // no free slot
        }
        // The simulation is registered even without a skeleton; its id is still kept below so that
        // destroySimulations can remove it.
        if (ClRuvoSkeleton* const skeleton = actor->getSkeleton())
        {
            skeleton->addSimulation(id);
        }
        mSimulationIds[mNumSimulations++] = id;
        // Carries the new simulation from the identity to the character's current matrix, so it
        // starts where the character stands.
        ClSimulationManager::teleportSimulation(id, identity, mLocation.mMatrix, true);
    }
}

void ClCharacterObj::destroySimulations()
{
    ClRuvoActor* const actor = getRuvoActor();
    // The figure has to be present for the clean-up to run, so this must be called before
    // releaseActor, as prepForDestroy does.
    if (!actor || !actor->getAnimData())
    {
        return;
    }
    for (int i = 0; i < mNumSimulations; ++i)
    {
        ClSimulationManager::removeSimulation(mSimulationIds[i]);
        mSimulationIds[i] = -1;
    }
    mNumSimulations = 0;
    actor->clearAllCollisionSpheres();
}

void ClCharacterObj::activate()
{
    // A second call changes nothing, so attributes are not taken from the pools twice.
    if (isActive())
    {
        return;
    }
    mbActionTicked = false;
    ClScriptObj::activate();
    ClCharacterManager::addToActiveList(this);

    mpTickAttrib = ClTickManager::smManager.allocateFromPool();
    if (mpTickAttrib)
    {
        // The attribute stores the methods as a base-class member pointer type. tickAction is
        // virtual, so a call through the pointer still reaches the override of a derived class,
        // such as the one in ClCapturableObj.
        mpTickAttrib->setPhasedTick(eTickAction, static_cast<ClTickFunc>(&ClCharacterObj::tickAction));
        mpTickAttrib->setPhasedTick(eTickCollision, static_cast<ClTickFunc>(&ClCharacterObj::tickCollision));
        mpTickAttrib->setPhasedTick(eTickActionMachine,
                                    static_cast<ClTickFunc>(&ClCharacterObj::tickActionMachine));
        mpTickAttrib->setPhasedTick(eTickBuild, static_cast<ClTickFunc>(&ClCharacterObj::tickBuild));
        // Added once all four phases are set, so the manager never sees a half-filled attribute.
        ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
    }
    mpDrawAttrib = ClDrawManager::smManager.allocateFromPool();
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClCharacterObj::draw);
        mpDrawAttrib->mpSetLightsFunc = static_cast<ClDrawAttrib::SetLightsFunc>(&ClCharacterObj::updateNearLights);
        if (mpEnemyRecord && mpEnemyRecord->mbSelfIllum)
        {
            mpDrawAttrib->mState.mSelfIllum = true;
        }
        // Visibility is settled before the manager gets the attribute.
        updateVisibility();
        ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
        if (isHumanControlled())
        {
            mpDrawAttrib->mState.setAlphaModulation(1.0f);
        }
        mpDrawAttrib->mState.setLODEnabled(mbDefaultCharacterLOD);
    }
    // An exhausted pool does not undo the activation: the character stays in the active list but
    // is not ticked or not drawn. If both attributes are missing, the message names only the tick.
    if (!mpTickAttrib || !mpDrawAttrib)
    {
        ClDevConsole::printf("ClCharacterObj: {yWARNING}: no free %s attribute: the character does not take part\n",
                             mpTickAttrib ? "draw" : "tick");
    }

    // A pure Rudi character stops at ticking and drawing. It gets no collision, frame-init or
    // targetable attribute, and its weapons are not activated here.
    if (!mbPureRudiCharacter)
    {
        initializeCollisionAttrib(mpEnemyRecord);
        mFrameInitAttrib.mpFunc = static_cast<ClFrameInitFunc>(&ClCharacterObj::frameInit);
        ClFrameInitManager::smManager.addAttribute(&mFrameInitAttrib, this, false);
        // The targeting pointer and the current faction are filled in before registration. This is
        // where a faction changed through setEnemyDBName takes effect.
        mTargetableAttrib.mpTargeting = mpTargeting;
        mTargetableAttrib.mFactionID = getFactionID();
        ClTargetableManager::smManager.addAttribute(&mTargetableAttrib, this, false);
        activateWeapons(true);
        // The flags go back to their defaults, so nothing set during an earlier activity carries
        // over.
        mCharacterSeparationEnabled = true;
        mCharacterSeparationNever = false;
        mImmovable = false;
        mOnGround = false;
        mOnGroundBack = false;
        mbIgnorePlayers = false;
        mbIgnoreEnemies = false;
        mbIgnoreSprites = false;
        mWorldCollisionEnabled = true;
        mImmobilizedType = 0;
        if (mpTargeting)
        {
            // Drops whatever was left of the update interval from an earlier activity.
            mpTargeting->mTargetingUpdateTimer = 0.0f;
        }
    }
    // Outside the branch above, so operators follow a pure Rudi character as well.
    activateMountedOperators(true);
}

void ClCharacterObj::deactivate()
{
    // A possessed character cannot be deactivated through here; the call returns without any
    // change.
    if (!isActive() || mbPossessed)
    {
        return;
    }
    // The link is broken off first, while the character is still active and its state is whole.
    if (isInLinkedMove())
    {
        abortLink();
    }
    // A scripted event played under its name does not outlive its activity.
    if (mpObjName)
    {
        ClRudi::stopCinematicWithOverrideName(QzMakeSymbol(mpObjName));
    }
    ClScriptObj::deactivate();
    ClCharacterManager::removeFromActiveList(this);
    releaseToPool(ClTickManager::smManager, mpTickAttrib);
    releaseToPool(ClDrawManager::smManager, mpDrawAttrib);
    // The targetable attribute is a member, so it is only unregistered and not returned to a pool.
    // The same holds for the frame-init attribute below.
    if (mTargetableAttrib.mpAttributeManager)
    {
        ClTargetableManager::smManager.removeAttribute(&mTargetableAttrib, false);
    }
    if (!mbPureRudiCharacter)
    {
        releaseToPool(ClCollisionManager::smManager, mpCollisionAttrib);
        if (mFrameInitAttrib.mpAttributeManager)
        {
            ClFrameInitManager::smManager.removeAttribute(&mFrameInitAttrib, false);
        }
        stopAllWeaponCollision();
        stopAllWeaponTrails();
        // Permanent persistent inputs are kept through the inactive time.
        stopAllNonPermanentPersistentInputs();
        activateWeapons(false);
        holdProjectiles(false, -1);
        // These objects may be gone before the next activation, so the pointers are not kept.
        mpWalkableObject = nullptr;
        mpCarriedObject = nullptr;
        mpZLockTarget = nullptr;
    }
    // The water sound and particle end for pure Rudi characters too.
    stopSloshCue();
    destroyWaterParticle();
    activateMountedOperators(false);
}

void ClCharacterObj::activateMountedOperators(bool on)
{
    // Bounded by the count and by the size of the array, whichever is smaller.
    for (int i = 0; i < mNumMountedOperators && i < scMaxMountedOperators; ++i)
    {
        if (ClMountedOperatorObj* const mounted = mapMountedOperators[i])
        {
            if (on)
            {
                mounted->activate();
            }
            else
            {
                mounted->deactivate();
            }
        }
    }
}

void ClCharacterObj::activateWeapons(bool on)
{
    // Walks every weapon slot and passes over the empty ones, so it works with any set of weapons
    // held.
    for (ClWeaponObj* weapon : mpWeapon)
    {
        if (weapon && on)
        {
            weapon->activate();
        }
        else if (weapon)
        {
            weapon->deactivate();
        }
    }
}

// Tears the character down in dependency order: what needs the figure goes before the figure, and
// the link to the script object is cut last, so that the events sent at the end still find it.
void ClCharacterObj::prepForDestroy()
{
    if (mpAI)
    {
        mpAI->prepForDestroy();
    }
    destroyProjectiles();
    // Must run before releaseActor, because it finds the simulations through the figure.
    destroySimulations();
    deactivate();
    killAttachedParticles();
    killAttachedProjectiles();
    leaveMusicAlertTable();
    // Cinematics that use the character by name stop.
    if (mpObjName)
    {
        // deactivate stops them too, but it returns early for a character that is inactive or
        // possessed, and this call covers those.
        ClRudi::stopCinematicWithOverrideName(QzMakeSymbol(mpObjName));
    }
    ClCharacterManager::removeFromDeadList(this);
    for (int i = 0; i < mNumMountedOperators; ++i)
    {
        // Detached from its node before it is destroyed, since the transforms it hangs from go
        // away with the character.
        mapMountedOperators[i]->attachToNode(nullptr);
        mapMountedOperators[i]->destroy();
        mapMountedOperators[i] = nullptr;
    }
    mNumMountedOperators = 0;
    // Armour still worn goes with the character; fallen pieces stay where they lie.
    for (int i = 0; i < mNumArmorPieces; ++i)
    {
        if (mapArmorPieces[i]->mState == ClArmorPieceObj::WORN)
        {
            mapArmorPieces[i]->destroy();
        }
        // Every slot is cleared, for fallen pieces too, which from here on live without their
        // former wearer.
        mapArmorPieces[i] = nullptr;
    }
    mNumArmorPieces = 0;
    releaseActor();
    if (mpTargeting)
    {
        mpTargeting->prepForDestroy();
    }
    ClServiceManager::removeMyServices(this);
    removeAllAttributesAndServices();
    ClObjHeader* const header = mpObjHeader;
    // mpObjHeader is nulled at the end of the first pass, so a second call stops here and sends no
    // second round of events.
    if (!header)
    {
        return; // torn down already
    }
    // The spawner and the creator are told while the header is still valid, because it is the
    // event's argument. One without a header of its own is skipped.
    for (ClScriptObj* const to : {mpSpawner, mpCreator})
    {
        if (to && to->mpObjHeader)
        {
            ClScript::handleEvent(to->mpObjHeader, "ObjectDestroyed", 1, ClScriptParam(header));
        }
    }
    // The script object's own event goes out while it is still linked to this object; afterwards
    // the link is cut from both sides.
    ClScript::handleEvent(header, "DestroyInternal");
    header->mpNativeObj = 0;
    mpObjHeader = nullptr;
}

bool ClCharacterObj::handleMessage(const ClMsg* msg)
{
    if (!msg)
    {
        return false;
    }
    // Target messages come before the possession test, so a possessed character still keeps its
    // target lists up to date.
    if (msg->mType == MSG_TARGET)
    {
        const auto* target = static_cast<const ClMsgTarget*>(msg);
        switch (target->mType)
        {
        // The best target is dropped at once, and the zeroed timer leaves no remaining wait before
        // the next update.
        case TARGET_DESTROYED:
            if (mpTargeting)
            {
                mpTargeting->setBestTarget(nullptr, true);
                mpTargeting->mTargetingUpdateTimer = 0.0f;
            }
            return true;
        case TARGET_ADD:
            return addToTargetMeList(target->mpObj);
        case TARGET_REMOVE:
            return removeFromTargetMeList(target->mpObj);
        case TARGET_RESET:
            if (mpTargeting)
            {
                mpTargeting->mTargetingUpdateTimer = 0.0f;
            }
            return true;
        // Other target messages are not consumed; unless the character is possessed, they reach
        // the base class through the switch below.
        default:
            break;
        }
    }
    // A possessed character acts only on animation triggers sent by Rudi and reports every message
    // that gets this far as unhandled, so blows and explosions have no effect on it here.
    if (mbPossessed)
    {
        if (msg->mType == ClMsg::MSG_RUDI_RUVO)
        {
            const auto* rudi = static_cast<const ClMsgRudiRuvoClient*>(msg);
            handleAnimTrigger(rudi->mpTriggerData, rudi->mBoneIndex, rudi->mAnimId);
        }
        return false;
    }
    switch (msg->mType)
    {
    case ClMsg::MSG_RUVO:
        return handleFigureEvent(*static_cast<const ClMsgRuvoClient*>(msg));
    case ClMsg::MSG_SERVICE:
        // The service named DeathFade leads to the death. Every other service message is accepted
        // and ignored.
        if (msg->getName() && strcmp(msg->getName(), "DeathFade") == 0)
        {
            death();
        }
        return true;
    case ClMsg::MSG_EXPLOSION:
        handleExplosion(*static_cast<const ClMsgExplosion*>(msg));
        return true;
    case MSG_STRUCK_BY_WEAPON:
        handleStruckByWeapon(*static_cast<const ClMsgStruckByWeapon*>(msg));
        return true;
    case MSG_STRUCK:
        handleStruck(*static_cast<const ClMsgStruck*>(msg));
        return true;
    case MSG_STRUCK_BY_SPLASH_DAMAGE:
        handleStruckBySplashDamage(*static_cast<const ClMsgStruckBySplashDamage*>(msg));
        return true;
    case MSG_STRUCK_BY_SHOULDER_CHARGE:
    {
        const auto& charge = *static_cast<const ClMsgStruckByShoulderCharge*>(msg);
        // The charge must pass the gate for its faction and attack record, and it brings its own
        // damage and mask.
        if (passesGate(charge.mFactionId, charge.mpAttackRecord))
        {
            bodyBlow(charge.mpAttacker, charge.mDamage, charge.mpAttackRecord, charge.mAttackMask);
        }
        return true;
    }
    case MSG_STRUCK_BY_COCKROACH:
    {
        const auto& bite = *static_cast<const ClMsgStruckByCockroach*>(msg);
        // Unlike the charge there is no gate here. Damage and mask both come from the attack
        // record, so a bite without one does nothing.
        if (bite.mpAttackRecord)
        {
            bodyBlow(bite.mpAttacker, bite.mpAttackRecord->mDamage, bite.mpAttackRecord,
                     static_cast<int>(bite.mpAttackRecord->mAttackMask));
        }
        return true;
    }
    case MSG_STRUCK_BY_DEVICE:
        handleStruckByDevice(*static_cast<const ClMsgStruckByDevice*>(msg));
        return true;
    case MSG_STRUCK_BY_LINK_ATTACK:
        handleStruckByLinkAttack(*static_cast<const ClMsgStruckByLinkAttack*>(msg));
        return true;
    case MSG_HEALTH_BY_OBJ:
    {
        const auto& health = *static_cast<const ClMsgHealthByObj*>(msg);
        giveHealth(health.mpInstigator, health.mHealth);
        return true;
    }
    case MSG_PROJECTILE_SHOT_AT:
        handleProjectileShotAt(*static_cast<const ClMsgProjectileShotAt*>(msg));
        return true;
    case MSG_WEAPON_SWUNG_AT:
        handleWeaponSwungAt(*static_cast<const ClMsgWeaponSwungAt*>(msg));
        return true;
    // Entering and leaving an action share one handler, told apart by the flag.
    case MSG_ON_ENTER_ACTION:
        handleActionChange(static_cast<const ClMsgOnEnterAction*>(msg)->mpStateName, true);
        return true;
    case MSG_ON_EXIT_ACTION:
        handleActionChange(static_cast<const ClMsgOnExitAction*>(msg)->mpStateName, false);
        return true;
    case MSG_STRUCK_BY_PROJECTILE:
        handleStruckByProjectile(*static_cast<const ClMsgStruckByProjectile*>(msg));
        return true;
    default:
        return ClScriptObj::handleMessage(msg);
    }
}

// Turns the figure's animation events into inputs for the action state machine, and into sounds
// and effects. Many cases compare the event's animation with the one the current action plays, so
// that a leftover event from another animation does not drive the action.
bool ClCharacterObj::handleFigureEvent(const ClMsgRuvoClient& msg)
{
    ClRuvoActor* const actor = getRuvoActor();
    const int actionAnim = getCurActionAnimId();
    switch (msg.mTrigType)
    {
    case IRuvoTriggerCallback::eEndOfBlend:
        // Two separate questions: the input needs the action's animation, while the flag below
        // needs the one the figure is playing now.
        if (msg.mAnimId == actionAnim)
        {
            setInput(sInpEndOfBlend.get());
        }
        if (actor && msg.mAnimId == actor->mAnimId)
        {
            actor->mIsAnimEndOfBlend = true;
        }
        break;
    case IRuvoTriggerCallback::eEndOfAnimation:
        // An action id of -1 accepts any animation here, which the end of a blend does not. With
        // action animation 12, the end of 12 sets the input and the end of 7 does not; with -1
        // both do.
        if (actionAnim == msg.mAnimId || actionAnim == -1)
        {
            setInput(sInpLooped.get());
        }
        // Cleared by the end of any animation, not just the action's.
        mCrashMovement = false;
        break;
    case IRuvoTriggerCallback::eEndOfAnimationSoon:
        if (actionAnim == msg.mAnimId || actionAnim == -1)
        {
            setInput(sInpLoopedSoon.get());
        }
        break;
    case IRuvoTriggerCallback::eStartOfAnimation:
        // Triggers of the previous animation may have switched these states on and never reached
        // the trigger that ends them, so a new action animation starts from a clean slate. The
        // start of any other animation leaves them alone.
        if (msg.mAnimId == actionAnim)
        {
            stopAllWeaponCollisionPending();
            stopAllWeaponTrailsPending();
            // Only inputs raised by animation triggers stop; those from other sources stay held.
            stopAllPersistentInputs(eSourceAnimTrigger);
            holdProjectiles(false, -1);
            mReactToAttackMask = 0;
            mbNotetrackInvulnerable = false;
            mbDeflectAttack = false;
            mbCounterProjectile = false;
            mbUnstrikeable = false;
            mCollideWithCliffs = true;
            mDieWhenCrossingCliffs = false;
            // The feet come back to the ground an earlier animation lifted them off.
            if (ClRuvoSkeleton* const skeleton = actor ? actor->getSkeleton() : nullptr)
            {
                skeleton->setIKBlend(true, 0.1f);
            }
            mLocation.mbHeadingLocked = false;
            mOnGround = false;
            // Separation comes back on unless it has been forbidden altogether.
            mCharacterSeparationEnabled = !getCharacterSeparationNever();
        }
        break;
    case IRuvoTriggerCallback::eAnimationTrigger:
        // The only event whose own result is returned; the others report true.
        return handleAnimTrigger(msg.mpTriggerData, msg.mBoneIndex, msg.mAnimId);
    case IRuvoTriggerCallback::eSoundTrigger:
        // A sound plays if it is meant for any enemy (-1), if this character has no record, or if
        // the ids agree: id 5 is heard from a record with sound id 5 and not from one with 6.
        // Nothing plays while the cliff timer differs from zero.
        if ((msg.soundParams.mEnemyId == -1 || !mpEnemyRecord || mpEnemyRecord->mSoundID == msg.soundParams.mEnemyId) &&
            mCliffTimer == 0.0f)
        {
            // Voices are heard one at a time: the voice logic queues them.
            if (ClVoiceLogic::isVoiceBank(msg.soundParams.mBankId))
            {
                ClVoiceLogic::queueSound(nullptr, this, msg.soundParams.mBankId, msg.soundParams.mCueId, true);
            }
            else
            {
                playFigureCue(msg, true);
            }
        }
        break;
    case IRuvoTriggerCallback::eFootstep:
        // Footsteps pass neither the enemy test nor the cliff test, and they go out without the
        // player routing.
        playFigureCue(msg, false);
        // The figure's effect for the ground the foot came down on, where it came down.
        if (const ClAnimBin* const data = actor ? actor->getAnimData() : nullptr)
        {
            const int pfx = data->getGroundPfx(msg.soundParams.mMaterial);
            // Only a positive id names an effect, so a ground without one leaves just the sound.
            if (pfx > 0)
            {
                ClParticleManager::generateParticle(pfx, msg.mFootPos, ClVector3d(0.0f, 0.0f, 0.0f), mSectorIndex,
                                                    -1.0f, false);
            }
        }
        break;
    default:
        break;
    }
    return true;
}

// Builds the cue from the event's material, bank and cue. Only with routeToPlayer is the remote
// override set from the speaker mask; otherwise the parameters keep the value cueParameters gave
// them.
void ClCharacterObj::playFigureCue(const ClMsgRuvoClient& msg, bool routeToPlayer)
{
    ClAudio::ClCueParameters params = cueParameters(msg.soundParams.mMaterial, msg.soundParams.mBankId,
                                                    msg.soundParams.mCueId);
    if (routeToPlayer)
    {
        params.mPlayOnRemoteOverride = speakerMask(this);
    }
    ClAudio::playCue(params);
}

void ClCharacterObj::sauCharacterInit()
{
    const char* containerType = nullptr;
    const char* containerId = nullptr;
    const char* enemyName = nullptr;
    // Parameters are taken in the order the script passes them, so these three calls must not be
    // swapped.
    ClScript::getParam(containerType);
    ClScript::getParam(containerId);
    ClScript::getParam(enemyName);
    // Missing symbols become SYMBOL_NULL. A missing enemy name goes through as null, which
    // setEnemyDBName accepts as having no record.
    initializeBySymbol(ACTOR_TYPE_RUVO, containerType ? QzMakeSymbol(containerType) : SYMBOL_NULL,
                       containerId ? QzMakeSymbol(containerId) : SYMBOL_NULL, enemyName);
}

void ClCharacterObj::sauGetHitPoints()
{
    ClScript::returnValue(mCharacterStats.mHP);
}

void ClCharacterObj::sauGetMaxHitPoints()
{
    ClScript::returnValue(mCharacterStats.mMaxHP);
}

void ClCharacterObj::sauSetDefaultCharacterLOD()
{
    bool on = true;
    ClScript::getParam(on);
    // Only the flag changes here. The draw attribute reads it during activation, so for a
    // character already active it counts from the next activation.
    mbDefaultCharacterLOD = on;
}

void ClCharacterObj::sauRemoveObjectCollisionAttrib()
{
    // The pointer is null afterwards, so deactivate has nothing left to release. The next
    // activation makes a new attribute if the character has a record and is not a pure Rudi
    // character.
    releaseToPool(ClCollisionManager::smManager, mpCollisionAttrib);
}

void ClCharacterObj::sauSetResurrectOnDeath()
{
    bool on = false;
    ClScript::getParam(on);
    mbResurrectOnDeath = on;
}

void ClCharacterObj::registerScriptMethods()
{
    // The quoted names are what scripts bind to, so a method can be renamed in C++ as long as its
    // string stays the same. Derived classes such as ClBogMawObj bind a table under their own name
    // and list the inherited methods they offer.
    static const ClScriptMethodEntry<ClCharacterObj> scaMethods[] = {
        {"sauCharacterInit", &ClCharacterObj::sauCharacterInit},
        {"sauTeleported", &ClCharacterObj::sauTeleported},
        {"sauAddArmorPiece", &ClCharacterObj::sauAddArmorPiece},
        {"sauShowArmorPiece", &ClCharacterObj::sauShowArmorPiece},
        {"sauAddHeldProjectile", &ClCharacterObj::sauAddHeldProjectile},
        {"sauAddMountedOperator", &ClCharacterObj::sauAddMountedOperator},
        {"sauSetPosition", &ClCharacterObj::sauSetPosition},
        {"sauSetRotation", &ClCharacterObj::sauSetRotation},
        {"sauSetSector", &ClCharacterObj::sauSetSector},
        {"sauGetPosition", &ClCharacterObj::sauGetPosition},
        {"sauGetRotation", &ClCharacterObj::sauGetRotation},
        {"sauGetSector", &ClCharacterObj::sauGetSector},
        {"sauSetWeapon", &ClCharacterObj::sauSetWeapon},
        {"sauGetHitPoints", &ClCharacterObj::sauGetHitPoints},
        {"sauGetMaxHitPoints", &ClCharacterObj::sauGetMaxHitPoints},
        {"sauInitializeSimulation", &ClCharacterObj::sauInitializeSimulation},
        {"sauSetDefaultCharacterLOD", &ClCharacterObj::sauSetDefaultCharacterLOD},
        {"sauRemoveObjectCollisionAttrib", &ClCharacterObj::sauRemoveObjectCollisionAttrib},
        {"sauStopAllWeaponCollision", &ClCharacterObj::sauStopAllWeaponCollision},
        {"sauSetResurrectOnDeath", &ClCharacterObj::sauSetResurrectOnDeath},
    };
    QzBindScriptMethods("ClCharacterObj", scaMethods);
}
