// The cinematic player's actors: the records that create and drive them, what
// they hold on their bones, their tick, and how they are given back at the end.
// Leans on ClRudiTracks.cpp for the record readers and on ClRudiInternal.h.
#include "QzEngine/Rudi/ClRudiInternal.h"

#include <algorithm>
#include <cstdio>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Rudi/ClWeapTrailAttach.h"

namespace QzRudiPlayer
{
// Seconds a cinematic's weapon trail fades over when it ends.
constexpr float scTrailFade = 0.4f;

// Returns a pointer into the object's own draw attribute, so writes through it act on the live
// object. It is null for a null object or one with no draw attribute, and callers test for that
// before use.
ClDrawAttribState* drawStateOf(ClAttributeObj* object)
{
    ClAttribute* attribute = object ? object->findAttribute(eAttribDraw) : nullptr;
    return attribute ? &static_cast<ClDrawAttrib*>(attribute)->mState : nullptr;
}

ClActorData* findActor(const ClData& slot, uint32_t id);

// Identity, translated by the offset and turned by the angles in degrees.
ClMatrix heldMatrix(const ClInstruction& record, uint32_t offset, uint32_t angles)
{
    const ClVector3d at = vectorAt(record, offset);
    const ClVector3d degrees = vectorAt(record, angles);
    ClMatrix m;
    // The record holds degrees and the rotation call gets radians: 0.0174533 is pi / 180, so 90
    // degrees goes in as about 1.5708.
    m.fastCreateRotationMatrix(degrees.x * 0.0174533f, degrees.y * 0.0174533f, degrees.z * 0.0174533f);
    m._41 = at.x;
    m._42 = at.y;
    m._43 = at.z;
    return m;
}

// Hangs `held` on the actor's bone (on the actor itself when its figure has
// no such bone) with the record's local placement.
void holdOnBone(ClActorData& actor, ClAttributeObj* held, int32_t boneId, const ClMatrix& local)
{
    // An actor without a figure gets -1 here, the same path as a bone the figure lacks, so the
    // item hangs on the actor's object instead.
    const int bone = actor.figure() ? actor.figure()->getBoneIndex(boneId, 0) : -1;
    if (bone >= 0)
    {
        held->attachToBone(actor.mpObj, unsigned(bone));
    }
    else
    {
        held->attachToObject(actor.mpObj);
    }
    // The node is looked up after the attach, and the local matrix is then set relative to the new
    // parent. Without a node the item is attached but gets no local placement.
    if (held->mpTransformNode)
    {
        held->mpTransformNode->setLocalSpaceMatrix(local);
    }
}

// An item is identified by kind and bone together, so a prop and a particle can share one bone
// while a second prop on it replaces the first.
ClHeldItem* heldOnBone(ClActorData& actor, uint32_t kind, int32_t bone)
{
    for (ClHeldItem& item : actor.maHeld)
    {
        if (item.mKind == kind && item.mBone == bone)
        {
            return &item;
        }
    }
    return nullptr;
}

// The record handlers release what is already on the bone before they ask for a free item, so a
// replacement can reuse that entry even when the others are all taken.
ClHeldItem* freeHeldItem(ClActorData& actor)
{
    for (ClHeldItem& item : actor.maHeld)
    {
        if (item.mKind == eHeldFree)
        {
            return &item;
        }
    }
    return nullptr; // a ninth item is not held
}

// Lets go of a held actor where it stands. Clearing eActorHeld hands its position and rotation
// back to tickActor, which leaves held actors alone.
void releaseHeldActor(ClHeldItem& item)
{
    if (item.mpActor)
    {
        item.mpActor->setFlag(eActorHeld, false);
        if (ClAttributeObj* object = item.mpActor->mpObj)
        {
            // Copied before the detach, while the object still has the placement its bone gave it,
            // and written back afterwards so that the actor stays put when it loses its parent.
            const ClMatrix world = object->mLocation.mMatrix;
            object->attachToNode(nullptr);
            object->setMatrix(world);
        }
    }
    item = ClHeldItem{};
}

// Undoes a hold according to its kind and leaves the entry free in each case. An entry that is
// already free, or a particle with handle 0, has nothing to give back and is just cleared.
void releaseHeldItem(ClHeldItem& item)
{
    ClRudiInterface* g = game();
    if (item.mKind == eHeldProp && item.mpObj && g)
    {
        g->removeHeldPropFromScene(item.mpObj);
    }
    else if (item.mKind == eHeldParticle && item.mHandle != 0 && g)
    {
        g->destroyParticle(item.mHandle, true);
    }
    else if (item.mKind == eHeldActor)
    {
        releaseHeldActor(item);
    }
    item = ClHeldItem{};
}

// Builds the actor from its create record: id at byte 4, name at 8, collection at 12, position at
// 16, rotation at 28 and sector name at 44. Three floats from 16 end at 28, and four from 28 end
// at 44.
void createActor(ClData& slot, const ClInstruction& record)
{
    const uint32_t id = u32At(record, 4);
    ClCineMemoryScope scope(slot);
    ClActorData* actor = slot.create<ClActorData>();
    // Nothing has been linked to the slot yet, so later records with this id find no actor in
    // findActor and actorRecord returns early.
    if (!actor)
    {
        ClDevConsole::printf("ClRudi: {yWARNING}: no memory for actor %u; its records are skipped\n", id);
        return;
    }
    actor->mFlags = eActorActive;
    // Mode 1 means that no track drives the channel. Records raise it to 2 or 3, and tickActor
    // drops it back to 1 when the track has run out.
    for (eActorMode at : {ePositionMode, eRotationMode, eHeadMode, eModulationMode, eAlphaMode})
    {
        actor->setMode(at, 1);
    }
    actor->mAnimValue = 1.0f;
    actor->mId = id;
    actor->mName = SYMBOL(u32At(record, 8));
    actor->mPosition.initialize();
    actor->mRotation.initializeQuaternion();
    actor->mHead.initialize();
    actor->mModulation.initialize();
    actor->mAlpha.initialize();
    actor->mPosition.mValue3d = vectorAt(record, 16);
    actor->mRotation.mValueQuaternion = quaternionAt(&record.at<QzBE<float>>(28));
    actor->mFinalSector = -1;
    actor->mpAttachedTo = slot.mpAttachedToObj;
    actor->mRelative = slot.mRelative;
    actor->mSector = ClWorld::getSectorIndex(record.text(44));
    actor->mControl.setActor(nullptr, nullptr);
    actor->mpTrail = slot.create<ClWeapTrailAttach>();
    const SYMBOL collection = SYMBOL(u32At(record, 12));
    // The override name replaces the name of the first actor created in the slot only, while
    // mActorCount is still 0. A second actor is looked up by the name in its own record.
    const SYMBOL name = slot.mActorCount == 0 && slot.mOverrideName != 0 ? SYMBOL(slot.mOverrideName) : actor->mName;
    ClRudiInterface* g = game();
    // A character found by name is borrowed from the level; otherwise one is requested by
    // collection below. mpExisting keeps the difference, which decides later how the character is
    // animated, stripped and removed at teardown.
    ClAttributeObj* existing = g ? g->getCharacterByName(name, collection) : nullptr;
    ClAttributeObj* object = existing;
    if (!object && g)
    {
        object = g->getCharacterByAC(collection);
        if (object)
        {
            char text[16];
            std::snprintf(text, sizeof(text), "actor%u", id);
            // Only a character obtained by collection is named and placed here, for instance
            // "actor7" for id 7. A borrowed one keeps its name and its place until a record moves
            // it.
            object->setNameWithAlloc(text);
            object->setPosition(actor->mPosition.mValue3d);
            object->setRotation(ClVector3d(0.0f, 0.0f, 0.0f));
            object->teleported();
            object->setSectorIndex(actor->mSector);
        }
    }
    actor->mpObj = object;
    actor->mpExisting = existing;
    if (object && g)
    {
        g->addCharacterToScene(object, existing != nullptr);
        ClRuvoActor* figure = g->getRuvoActor(object);
        actor->mControl.setActor(object, figure);
        if (figure)
        {
            // The leg IK and high-resolution head states are saved before they are switched off,
            // because tearDownActor puts back what is stored here. Swapping a pair would save the
            // switched-off state.
            actor->setFlag(eActorLegIK, figure->isLegIKEnabled());
            figure->enableLegIK(false);
            actor->mbHiResHead = figure->hasHighResHead();
            figure->activateHighResHead(false);
        }
        // These two flags remember the draw state from before the cinematic, since records 803,
        // 807 and 820 overwrite it. tearDownActor reads them back.
        if (const ClDrawAttribState* state = drawStateOf(object))
        {
            actor->setFlag(eActorShadow, state->mEnableShadow);
            actor->setFlag(eActorSelfIllum, state->mSelfIllum);
        }
    }
    // New actors go to the front of the list, so if two share an id, findActor returns the later
    // one. The count rises last because the name choice above depends on its old value.
    actor->mpNext = slot.mpActors;
    slot.mpActors = actor;
    ++slot.mActorCount;
}

// Applies one actor record. Creation is handled first, as there is no actor to look up yet; any
// other opcode needs a known actor that is still active. Object, figure and draw state can each be
// null, so the cases test the ones they use.
void actorRecord(ClData& slot, const ClInstruction& record)
{
    const uint16_t opcode = record.mOpcode;
    if (opcode == ClBrx::eOpActorCreate)
    {
        createActor(slot, record);
        return;
    }
    ClActorData* actor = findActor(slot, u32At(record, 4));
    if (!actor || !actor->has(eActorActive))
    {
        return;
    }
    ClRudiInterface* g = game();
    ClAttributeObj* object = actor->mpObj;
    ClRuvoActor* figure = actor->figure();
    ClDrawAttribState* state = drawStateOf(object);
    // The size test runs first, so a record shorter than 12 bytes counts as off and its missing
    // word at byte 8 is not read.
    const bool on = record.mSizeInBytes >= 12 && u32At(record, 8) != 0;
    ClCineMemoryScope scope(slot);
    switch (opcode)
    {
    case ClBrx::eOpActorRegisterAnimation:
        // Checked and resolved when the stream loaded.
        actor->mpAnim = reinterpret_cast<const ClAnimBin*>(reinterpret_cast<const uint8_t*>(slot.mpBrx) +
                                                           u32At(record, 8));
        if (figure)
        {
            // tearDownActor compares the figure's data with mpAnim before clearing it, so both
            // have to be set from the same pointer.
            figure->setCustomAnimData(actor->mpAnim);
        }
        break;
    case 770:
        install3d(actor->mPosition, i32At(record, 24), record);
        // An attached actor takes the sector of the object it is attached to, and the sector name
        // in the record is then ignored.
        actor->mSector = actor->mpAttachedTo ? actor->mpAttachedTo->mSectorIndex : sectorOf(slot, record.text(8));
        actor->setMode(ePositionMode, 2);
        if (object)
        {
            object->setSectorIndex(actor->mSector);
        }
        // The actor is put on the track's mpTo key at once, through place(), instead of waiting
        // for the next tick to move it.
        actor->mControl.setPosition(
            actor->place(static_cast<const ClKey3d*>(actor->mPosition.mpTo)->value()), true);
        break;
    case 771:
        install4d(actor->mRotation, i32At(record, 8), record);
        actor->setMode(eRotationMode, 2);
        actor->mControl.setRotation(
            actor->place(quaternionAt(static_cast<const ClKey4d*>(actor->mRotation.mpTo)->maValue)), true);
        break;
    // Position mode 3 makes the keys targets the actor moves to, not values it is set to. The run
    // and ground flags and the two values are stored now because tickActor passes them along with
    // each key it hands over.
    case 772:
        actor->setFlag(eActorRun, u32At(record, 8) != 0);
        actor->setFlag(eActorGround, u32At(record, 12) != 0);
        actor->mAnimValue = record.at<QzBE<float>>(16);
        actor->mSecondValue = u32At(record, 20);
        install3d(actor->mPosition, ClBrxInterpolator::eHold, record);
        actor->setMode(ePositionMode, 3);
        // A rotation track that was running stops here. For an actor to both move to targets and
        // turn to targets, record 773 has to come after this one.
        actor->setMode(eRotationMode, 1);
        break;
    case 773:
        install4d(actor->mRotation, ClBrxInterpolator::eHold, record);
        actor->setMode(eRotationMode, 3);
        break;
    case 774:
        actor->mControl.doAnimation(u32At(record, 8), u32At(record, 12), record.at<QzBE<float>>(16), u32At(record, 20),
                                    i32At(record, 24), u32At(record, 32) != 0);
        // With a nonzero word at byte 28 the animation takes over from tracks in mode 2. A zero
        // step evaluates the track where it is, that value is applied one last time, and mode 1
        // keeps tickActor from overwriting the animation's movement. Target tracks in mode 3 carry
        // on.
        if (u32At(record, 28) != 0)
        {
            if (actor->mode(ePositionMode) == 2)
            {
                actor->mPosition.tick3d(0.0f);
                actor->mControl.setPosition(actor->place(actor->mPosition.mValue3d), false);
                actor->setMode(ePositionMode, 1);
            }
            if (actor->mode(eRotationMode) == 2)
            {
                actor->mRotation.tickQuaternion(0.0f);
                actor->mControl.setRotation(actor->place(actor->mRotation.mValueQuaternion), false);
                actor->setMode(eRotationMode, 1);
            }
        }
        break;
    case 777:
    {
        const int32_t bone = i32At(record, 16);
        // The prop on this bone goes first, whether the record attaches or removes. A zero word at
        // byte 20 therefore means removal alone.
        if (ClHeldItem* held = heldOnBone(*actor, eHeldProp, bone))
        {
            releaseHeldItem(*held);
        }
        // The entry is reserved before the prop is requested, so no prop is fetched when the
        // record says off, the actor has no object or its entries are full.
        ClHeldItem* item = u32At(record, 20) != 0 && object ? freeHeldItem(*actor) : nullptr;
        ClAttributeObj* prop = item && g ? g->getHeldPropByAC(SYMBOL(u32At(record, 8)), SYMBOL(u32At(record, 12)))
                                         : nullptr;
        if (prop)
        {
            // The counter is shared by all actors and slots and keeps rising, so successive props
            // are named "prop1", "prop2" and so on.
            static unsigned int sHeldPropNumber = 0;
            char text[24];
            std::snprintf(text, sizeof(text), "prop%u", ++sHeldPropNumber);
            prop->setNameWithAlloc(text);
            // Position and rotation are zeroed because the placement comes from the bone and the
            // record's local matrix, set by holdOnBone.
            prop->setPosition(ClVector3d(0.0f, 0.0f, 0.0f));
            prop->setRotation(ClVector3d(0.0f, 0.0f, 0.0f));
            prop->teleported();
            g->addHeldPropToScene(prop);
            holdOnBone(*actor, prop, bone, heldMatrix(record, 24, 36));
            *item = ClHeldItem{eHeldProp, prop, 0, nullptr, bone};
        }
        break;
    }
    case 784:
    {
        const int32_t bone = i32At(record, 12);
        if (ClHeldItem* held = heldOnBone(*actor, eHeldParticle, bone))
        {
            releaseHeldItem(*held);
        }
        ClHeldItem* item = u32At(record, 16) != 0 && object && g ? freeHeldItem(*actor) : nullptr;
        if (!item)
        {
            break;
        }
        // Start point for the effect: the actor's own matrix, unless the bone exists and has a
        // matrix, in which case bone-to-model times model-to-world gives the bone's place in the
        // world.
        ClMatrix world = object->mLocation.mMatrix;
        const int index = figure ? figure->getBoneIndex(bone, 0) : -1;
        if (const ClMatrix* toModel = index >= 0 ? figure->getBoneToModelMatrix(index) : nullptr)
        {
            ClMatrix m = *toModel;
            m.multMatrix(object->mLocation.mMatrix);
            world = m;
        }
        ClQuaternion q;
        q.set(world);
        ClHashedString effect;
        // The record already carries the symbol, so it is stored directly and marked as set, with
        // no string to hash.
        effect.mSymbolValue = SYMBOL(u32At(record, 8));
        effect.mHasBeenSet = true;
        const uint32_t handle = g->generateParticle(effect, world.getRow3(), eulerOf(q), object->mSectorIndex);
        *item = ClHeldItem{eHeldParticle, nullptr, handle, nullptr, bone};
        // The entry is taken even when the handle is 0. tickActor sees such an entry and frees it
        // on its next pass.
        if (ClParticleObj* particle = handle ? g->getParticleObj(handle) : nullptr)
        {
            holdOnBone(*actor, particle, bone, heldMatrix(record, 20, 32));
        }
        break;
    }
    case 786:
        // A cue needs both a bank and a cue id; zero in either plays nothing. The sound gets the
        // object's position as it is when the record runs.
        if (object && u32At(record, 8) != 0 && u32At(record, 12) != 0)
        {
            ClAudio::ClCueParameters params;
            params.mBankID = int(u32At(record, 8));
            params.mCueID = int(u32At(record, 12));
            params.mPosition = object->mLocation.mPosition;
            params.mIs3D = true;
            ClAudio::playCue(params);
        }
        break;
    case 791:
        if (ClWeapTrailAttach* trail = actor->mpTrail)
        {
            // A running trail is ended before the flag is looked at, so an "on" record restarts
            // the trail with new colours and an "off" record just ends it. Index -1 means no trail
            // is running.
            if (trail->mWeaponTrailIndex >= 0)
            {
                ClWeaponTrail::endTrail(trail->mWeaponTrailIndex, scTrailFade);
                trail->mWeaponTrailIndex = -1;
                trail->attachToNode(nullptr);
            }
            if (on && object)
            {
                // Record colours are scaled by 255 and the outer edge gets 30 percent of the inner
                // one: a component of 0.5 becomes 127.5 inside and 38.25 outside.
                const ClVector4d inner(record.at<QzBE<float>>(12) * 255.0f, record.at<QzBE<float>>(16) * 255.0f,
                                       record.at<QzBE<float>>(20) * 255.0f, record.at<QzBE<float>>(24) * 255.0f);
                const ClVector4d outer(inner.x * 0.3f, inner.y * 0.3f, inner.z * 0.3f, inner.w * 0.3f);
                trail->mWeaponTrailIndex = ClWeaponTrail::startTrail(inner, outer, inner, outer, nullptr, false);
                trail->mBladeLength = record.at<QzBE<float>>(28);
                trail->attachToBone(object, 0);
                trail->mSampleTimer = -1.0f;
            }
        }
        break;
    case 793:
        if (figure)
        {
            figure->enableLegIK(on);
        }
        break;
    case 800:
        // Both fades are stored in seconds; tickActor multiplies them by 1000 to compare them with
        // the track's time.
        actor->mFadeIn = record.at<QzBE<float>>(8);
        actor->mFadeOut = record.at<QzBE<float>>(12);
        install3d(actor->mHead, i32At(record, 16), record);
        actor->setMode(eHeadMode, 2);
        break;
    case 801:
        if (figure)
        {
            figure->activateHighResHead(on);
        }
        break;
    case 802:
        if (state)
        {
            state->setReflectionEnabled(on);
        }
        break;
    case 803:
        if (state)
        {
            state->setShadowEnabled(on);
        }
        // Held props follow the actor's shadow switch here, while record 807 below changes the
        // actor alone. Particles and held actors are passed over.
        for (ClHeldItem& item : actor->maHeld)
        {
            ClDrawAttribState* held = item.mKind == eHeldProp ? drawStateOf(item.mpObj) : nullptr;
            if (held)
            {
                held->setShadowEnabled(on);
            }
        }
        break;
    case 804:
        install3d(actor->mModulation, i32At(record, 8), record);
        actor->setMode(eModulationMode, 2);
        break;
    case 805:
        install1d(actor->mAlpha, record);
        actor->setMode(eAlphaMode, 2);
        break;
    case 806:
        if (state)
        {
            state->setMotionBlurEnabled(on);
        }
        break;
    case 807:
        // The level-of-detail record switches the actor's own shadow.
        if (state)
        {
            state->setShadowEnabled(on);
        }
        break;
    case 809:
        if (figure)
        {
            figure->startReconstitution(record.at<QzBE<float>>(8), record.at<QzBE<float>>(12), 0.0f);
        }
        break;
    case 816:
    {
        const int32_t bone = i32At(record, 12);
        if (ClHeldItem* held = heldOnBone(*actor, eHeldActor, bone))
        {
            releaseHeldActor(*held);
        }
        ClHeldItem* item = u32At(record, 16) != 0 && object ? freeHeldItem(*actor) : nullptr;
        // The held actor is another actor of the same slot, found by id. The test below refuses an
        // actor that would hold itself, which would make it its own parent, and one without an
        // object.
        ClActorData* heldActor = item ? findActor(slot, u32At(record, 8)) : nullptr;
        if (heldActor && heldActor != actor && heldActor->mpObj)
        {
            ClAttributeObj* held = heldActor->mpObj;
            held->setPosition(ClVector3d(0.0f, 0.0f, 0.0f));
            held->setRotation(ClVector3d(0.0f, 0.0f, 0.0f));
            held->teleported();
            holdOnBone(*actor, held, bone, heldMatrix(record, 20, 32));
            // From now on tickActor leaves this actor's position, rotation and control alone, so
            // they do not fight the bone. The entry keeps the actor pointer so that
            // releaseHeldActor can clear the flag again.
            heldActor->setFlag(eActorHeld, true);
            *item = ClHeldItem{eHeldActor, held, 0, heldActor, bone};
        }
        break;
    }
    case 817:
        // Weapons are hidden only on characters borrowed from the level, not on those obtained for
        // the cinematic.
        if (actor->mpExisting && g)
        {
            g->hideWeapons(object, on);
        }
        break;
    case ClBrx::eOpActorNoteTrack:
        if (object)
        {
            ClAnimTriggerData trigger;
            trigger.mTriggerType = uint16_t(u32At(record, 12));
            // The parameters follow a 16-byte header, so a 24-byte record carries 8 bytes of them.
            // They are not copied: the trigger is a local that points into the record, so the
            // message is good only during handleMessage.
            trigger.mTriggerDataSize = uint16_t(record.mSizeInBytes - 16u);
            trigger.mpTriggerParams.set(reinterpret_cast<const ClTriggerParams*>(record.bytes() + 16));
            ClMsgRudiRuvoClient msg;
            msg.setName("RuvoTrigger");
            msg.mAnimId = figure ? figure->mAnimId : 0;
            msg.mBoneIndex = figure ? figure->getBoneIndex(i32At(record, 8), 0) : -1;
            msg.mpTriggerData = &trigger;
            object->handleMessage(&msg);
        }
        break;
    case 819:
        actor->setFlag(eActorSight, on);
        break;
    case 820:
        if (state)
        {
            state->mSelfIllum = on;
        }
        break;
    case 821:
        // The kind is checked before the static cast, since an actor's object need not be a script
        // object, and one without an object header gets no event.
        if (object && object->isKindOf(&ClScriptObj::msRTTI))
        {
            auto* script = static_cast<ClScriptObj*>(object);
            if (script->mpObjHeader)
            {
                ClScript::handleEvent(script->mpObjHeader, "HideMonocle", 1, ClScriptParam(on));
            }
        }
        break;
    case 912:
        // The final pose is only stored here. skipActor applies it, and does nothing for an actor
        // that had no such record.
        actor->mbFinal = true;
        actor->mFinalPosition = vectorAt(record, 8);
        actor->mFinalRotation = quaternionAt(&record.at<QzBE<float>>(20));
        actor->mFinalAnim = int16_t(u32At(record, 36));
        actor->mFinalSecond = u32At(record, 40);
        actor->mFinalFourth = u32At(record, 44);
        actor->mFinalSector = int16_t(ClWorld::getSectorIndex(record.text(48)));
        break;
    default:
        // The shimmer, electrify and disintegrate records have no effect.
        break;
    }
}

ClActorData* findActor(const ClData& slot, uint32_t id)
{
    ClActorData* actor = slot.mpActors;
    while (actor && actor->mId != id)
    {
        actor = actor->mpNext;
    }
    return actor;
}

// Advances one actor by a step in milliseconds. Position, rotation and control are left out for a
// held actor, whose bone places it, while head, colour, alpha and trail go on as usual.
void tickActor(ClActorData& actor, float step)
{
    ClRuvoActor* figure = actor.figure();
    ClAttributeObj* object = actor.mpObj;
    if (!actor.has(eActorHeld))
    {
        const int position = actor.mode(ePositionMode);
        if (position == 2)
        {
            actor.mPosition.tick3d(step);
            actor.mControl.setPosition(actor.place(actor.mPosition.mValue3d), false);
        }
        else if (position == 3)
        {
            actor.mPosition.tick3d(step);
            ClVector3d key;
            // A key goes to the control as a new target when the track yields one. The mode drops
            // to 1 only when there is no key to hand over and the track has ended, so the last
            // target is not lost.
            if (actor.mPosition.getKeyValue3d(key))
            {
                actor.mControl.setTargetPosition(actor.place(key), actor.has(eActorRun), actor.has(eActorGround),
                                                 actor.mAnimValue, actor.mSecondValue);
            }
            else if (!actor.mPosition.isPlaying())
            {
                actor.setMode(ePositionMode, 1);
            }
        }
        const int rotation = actor.mode(eRotationMode);
        if (rotation == 2)
        {
            actor.mRotation.tickQuaternion(step);
            actor.mControl.setRotation(actor.place(actor.mRotation.mValueQuaternion), false);
        }
        else if (rotation == 3)
        {
            actor.mRotation.tickQuaternion(step);
            ClQuaternion key;
            if (actor.mRotation.getKeyValueQuaternion(key))
            {
                actor.mControl.setTargetRotation(actor.place(key));
            }
            else if (!actor.mRotation.isPlaying())
            {
                actor.setMode(eRotationMode, 1);
            }
        }
    }
    if (actor.mode(eHeadMode) == 1 && figure)
    {
        figure->setHeadTargetPos(nullptr, -1.0f);
    }
    else if (actor.mode(eHeadMode) == 2)
    {
        // Faded in over the first and out over the last seconds of the track.
        float weight = 1.0f;
        // The weight is worked out from the time before this step. With a 3000 ms track and a 0.5
        // s fade-out, the fade starts at 2500, and at 2750 the weight is 1 - 250 / 500 = 0.5.
        const float fadeIn = 1000.0f * actor.mFadeIn;
        const float fadeOut = 1000.0f * actor.mFadeOut;
        const float t = actor.mHead.mTime;
        const float total = actor.mHead.mTotal;
        if (t < fadeIn)
        {
            weight = std::min(1.0f, t / fadeIn);
        }
        if (t > total - fadeOut)
        {
            // On a short track the fades can overlap, and the lower weight wins. With 1000 ms and
            // 0.8 s for both, time 300 gives 0.375 fading in and 0.875 fading out, so 0.375 is
            // used.
            weight = std::min(weight, 1.0f - (t - (total - fadeOut)) / fadeOut);
        }
        actor.mHead.tick3d(step);
        if (figure)
        {
            const ClVector3d target = actor.place(actor.mHead.mValue3d);
            figure->setHeadTargetPos(&target, weight);
        }
        // Tested after the target has been set, so the last value is still used; the next tick
        // then finds mode 1 and clears the head target.
        if (!actor.mHead.isPlaying())
        {
            actor.setMode(eHeadMode, 1);
        }
    }
    ClDrawAttribState* state = drawStateOf(object);
    if (actor.mode(eModulationMode) == 1 && figure)
    {
        figure->setModulationColorFromWorld();
    }
    else if (actor.mode(eModulationMode) == 2)
    {
        actor.mModulation.tick3d(step);
        if (state)
        {
            state->setModulationColor(actor.mModulation.mValue3d);
        }
        if (!actor.mModulation.isPlaying())
        {
            actor.setMode(eModulationMode, 1);
        }
    }
    float factor = 1.0f;
    // Sight yields a factor that scales the alpha below in either mode: a track value of 0.8 with
    // a factor of 0.5 gives 0.4. Without the flag the factor stays 1.
    if (actor.has(eActorSight) && object)
    {
        ClSightManager::QzObjectStateParams params{state ? state->mAlpha : 1.0f, 1.0f};
        ClSightManager::updateObjectState(object->mLocation.mPosition, actor.mSight, params);
        factor = params.mOutputTargetAlpha;
    }
    if (actor.mode(eAlphaMode) == 1 && state)
    {
        state->setAlpha(factor);
    }
    else if (actor.mode(eAlphaMode) == 2)
    {
        actor.mAlpha.tick1d(step);
        if (state)
        {
            state->setAlpha(actor.mAlpha.mValue * factor);
        }
        if (!actor.mAlpha.isPlaying())
        {
            actor.setMode(eAlphaMode, 1);
        }
    }
    if (!actor.has(eActorHeld))
    {
        actor.mControl.tick(int(step));
    }
    if (actor.mpTrail && actor.mpTrail->mWeaponTrailIndex >= 0)
    {
        actor.mpTrail->mSampleTimer -= step;
    }
    for (ClHeldItem& item : actor.maHeld)
    {
        // A particle can end on its own. Its entry is freed here, or finished effects would fill
        // the actor's list and later records could hold nothing more.
        if (item.mKind == eHeldParticle && (item.mHandle == 0 || !game() || !game()->getParticleObj(item.mHandle)))
        {
            item = ClHeldItem{};
        }
    }
}

// Puts the actor straight at the end pose from record 912, with its sector and final animation.
// The pose is used as stored, without place(), and the move is marked as a teleport.
void skipActor(ClActorData& actor)
{
    if (!actor.mbFinal || !actor.mpObj)
    {
        return;
    }
    actor.mpObj->setPosition(actor.mFinalPosition);
    actor.mpObj->setRotation(eulerOf(actor.mFinalRotation));
    actor.mpObj->teleported();
    actor.mpObj->setSectorIndex(actor.mFinalSector);
    actor.mControl.doAnimation(unsigned(actor.mFinalAnim), actor.mFinalSecond, 1.0f, actor.mFinalFourth, 0, true);
}

// Gives the character back as it was before the cinematic.
void tearDownActor(ClActorData& actor, bool streamed)
{
    ClRudiInterface* g = game();
    ClRuvoActor* figure = actor.figure();
    ClAttributeObj* object = actor.mpObj;
    if (figure)
    {
        // A streamed cinematic's animations leave with its buffer.
        if (streamed && actor.mpExisting && figure->isCustomAnimPlaying())
        {
            // An existing character outlives the cinematic, so it is switched to idle before the
            // custom data is cleared below. Without the game interface the animation id falls back
            // to 0.
            figure->setRudiAnim(g ? g->getAnimId(ClRudiInterface::eAnimIdle) : 0, 0, 1, 0, 1.0f, 0, 0xFFFFFFFFu,
                                true);
        }
        // Cleared only if the figure still uses the data this actor registered, so data set by
        // something else since then is left in place.
        if (actor.mpAnim && figure->getAnimData() == actor.mpAnim)
        {
            figure->setCustomAnimData(nullptr);
        }
        figure->enableLegIK(actor.has(eActorLegIK));
        figure->activateHighResHead(actor.mbHiResHead);
    }
    if (ClDrawAttribState* state = drawStateOf(object))
    {
        state->setShadowEnabled(actor.has(eActorShadow));
        state->mSelfIllum = actor.has(eActorSelfIllum);
    }
    for (ClHeldItem& item : actor.maHeld)
    {
        if (item.mKind == eHeldActor)
        {
            // Freeing the entry here makes the releaseHeldItem call below a no-op for it, so the
            // other actor's record and object are not touched during teardown.
            item = ClHeldItem{}; // released before the teardown
        }
        releaseHeldItem(item);
    }
    if (ClWeapTrailAttach* trail = actor.mpTrail)
    {
        if (trail->mWeaponTrailIndex >= 0)
        {
            ClWeaponTrail::endTrail(trail->mWeaponTrailIndex, scTrailFade);
            trail->mWeaponTrailIndex = -1;
        }
        // The trail itself was ended above and fades by its own index; this gives up the
        // attachment object, and the pointer is nulled so it is not used again.
        trail->destroy();
        actor.mpTrail = nullptr;
    }
    if (object && g)
    {
        // Only a character obtained for the cinematic loses its collision spheres. The second
        // argument of the removal tells the game whether the character was there before.
        if (!actor.mpExisting && figure)
        {
            figure->clearAllCollisionSpheres();
        }
        g->removeCharacterFromScene(object, actor.mpExisting != nullptr);
    }
    // With the object gone and eActorActive cleared, actorRecord ignores any later record for this
    // actor.
    actor.mpObj = nullptr;
    actor.mFlags = 0;
}
} // namespace QzRudiPlayer
