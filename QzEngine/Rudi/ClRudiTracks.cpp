// The cinematic player's camera, screen, prop, particle and light tracks: the
// records that set them up and their tick, with the small readers of a
// record's fields that every file uses. Leans on ClRudiInternal.h for the slot
// and on the game through ClRudiInterface.
#include "QzEngine/Rudi/ClRudiInternal.h"

#include <cstdio>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Graphics/Effects/ClFullScreenShimmer.h"
#include "QzEngine/Graphics/Effects/ClScreenBlur.h"
#include "QzEngine/Graphics/Effects/ClTint.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorld.h"

namespace QzRudiPlayer
{
// Reads four consecutive floats. Assigning to maQuaternion converts each QzBE<float> to a plain
// float, so the result is a copy that no longer depends on the record.
ClQuaternion quaternionAt(const QzBE<float>* values)
{
    ClQuaternion q;
    for (int i = 0; i < 4; ++i)
    {
        q.maQuaternion[i] = values[i];
    }
    return q;
}

// The offset counts bytes from the start of the record, and the vector takes twelve of them:
// vectorAt(record, 24) reads 24, 28 and 32, so the next field can start at 36.
ClVector3d vectorAt(const ClInstruction& record, uint32_t offset)
{
    return ClVector3d(record.at<QzBE<float>>(offset), record.at<QzBE<float>>(offset + 4),
                      record.at<QzBE<float>>(offset + 8));
}

uint32_t u32At(const ClInstruction& record, uint32_t offset)
{
    return record.at<QzBE<uint32_t>>(offset);
}

int32_t i32At(const ClInstruction& record, uint32_t offset)
{
    return record.at<QzBE<int32_t>>(offset);
}

// A record's key track installed on an interpolator (the stream was verified:
// its counts hold at least one key inside the record).
template <typename Key> const Key* keysOf(const ClInstruction& record, const QzBE<int32_t>*& count)
{
    // getKeyTrack finds where this record keeps its count and its keys. Both results point into
    // the record's own bytes and nothing is copied here, so they are valid only as long as the
    // record is.
    ClBrx::ClKeyTrack track;
    ClBrx::getKeyTrack(record, track);
    count = &record.at<QzBE<int32_t>>(track.mCountOffset);
    return &record.at<Key>(track.mKeysOffset);
}

// A one-value track needs no type argument, unlike the 3d and 4d installs, whose callers read the
// type from the record.
void install1d(ClBrxInterpolator& track, const ClInstruction& record)
{
    const QzBE<int32_t>* count = nullptr;
    const ClKey1d* keys = keysOf<ClKey1d>(record, count);
    track.set1d(*count, keys);
}

void install3d(ClBrxInterpolator& track, int type, const ClInstruction& record)
{
    const QzBE<int32_t>* count = nullptr;
    const ClKey3d* keys = keysOf<ClKey3d>(record, count);
    // The 3d install calls allocate with the type and key count before it sets the keys. Prop,
    // particle and light records open a ClCineMemoryScope on the slot before they get here.
    track.allocate(type, *count);
    track.set3d(type, *count, keys);
}

void install4d(ClBrxInterpolator& track, int type, const ClInstruction& record)
{
    const QzBE<int32_t>* count = nullptr;
    const ClKey4d* keys = keysOf<ClKey4d>(record, count);
    track.set4d(type, *count, keys);
}

// Props and characters are script objects: they switch on and off as one.
void showObject(ClAttributeObj* object, bool show)
{
    // An object that is not a ClScriptObj is left as it is, without a message.
    if (object->isKindOf(&ClScriptObj::msRTTI))
    {
        ClScriptObj* script = static_cast<ClScriptObj*>(object);
        if (show)
        {
            script->activate();
        }
        else
        {
            script->deactivate();
        }
    }
}

// Script objects and particles take their rotation as angles while the tracks hold quaternions, so
// the callers convert here at the last step, after mRelative has been applied.
ClVector3d eulerOf(const ClQuaternion& q)
{
    ClVector3d angles;
    q.get(angles);
    return angles;
}

// Camera and screen records.
void cameraRecord(ClData& slot, const ClInstruction& record)
{
    ClCameraData& camera = slot.mCamera;
    const uint16_t opcode = record.mOpcode;
    // The shake and the final pose are handled ahead of the drivesCamera test, so a slot that does
    // not drive the camera still performs them.
    if (opcode == 517)
    {
        if (game())
        {
            game()->doRudiCameraShake(record.at<QzBE<float>>(4), record.at<QzBE<float>>(8), record.at<QzBE<float>>(12),
                                      record.at<QzBE<float>>(16), record.at<QzBE<float>>(20), 0.0f);
        }
        return;
    }
    // Stores the pose the camera is to end on and moves nothing now. The position fills bytes 4 to
    // 15, the rotation 16 to 31, and the sector name starts at 32.
    if (opcode == 656)
    {
        camera.mbFinal = true;
        camera.mFinalPosition = vectorAt(record, 4);
        camera.mFinalRotation = quaternionAt(&record.at<QzBE<float>>(16));
        camera.mFinalSector = int16_t(ClWorld::getSectorIndex(record.text(32)));
        return;
    }
    // From here on a record changes the live camera tracks, so a slot that does not drive the
    // camera drops it.
    if (!slot.drivesCamera())
    {
        return;
    }
    switch (opcode)
    {
    case 512:
    {
        // The track goes in first because the code below reads its first key through mpTo.
        install3d(camera.mPosition, i32At(record, 20), record);
        camera.mSector = sectorOf(slot, record.text(4));
        // A new position track starts without the transforms gathered from portals crossed during
        // the previous one. place depends on this matrix, so it has to be reset before the first
        // key is placed below.
        camera.mPortalMatrix.loadIdentity();
        if (game())
        {
            game()->setRudiCameraSectorIndex(camera.mSector);
            game()->notifyCameraOfCut();
        }
        // The first key becomes the current position at once. tickCamera starts its portal test
        // from mWorldPosition, so a position left over from the last shot would draw a segment
        // from the old shot to the new one and could report a crossing that never happened.
        const ClKey3d* first = static_cast<const ClKey3d*>(camera.mPosition.mpTo);
        camera.mPosition.mValue3d = first->value();
        camera.mWorldPosition = camera.place(camera.mPosition.mValue3d);
        break;
    }
    case 513:
        install4d(camera.mRotation, i32At(record, 4), record);
        // Mode 0 goes with the rotation track and mode 1 with the target track from record 516.
        // Whichever of the two records arrives last decides the mode.
        camera.mLookMode = 0;
        break;
    case 514:
        install1d(camera.mFov, record);
        break;
    case 516:
        install3d(camera.mTarget, i32At(record, 4), record);
        camera.mLookMode = 1;
        break;
    case 518:
        install1d(camera.mTilt, record);
        break;
    default:
        break;
    }
}

void tickCamera(ClData& slot, float step)
{
    ClCameraData& camera = slot.mCamera;
    // Taken before the tracks advance, because the portal test needs the segment travelled during
    // this tick.
    const ClVector3d before = camera.mWorldPosition;
    camera.mPosition.tick3d(step);
    camera.mRotation.tickQuaternion(step);
    camera.mFov.tick1d(step);
    camera.mTarget.tick3d(step);
    camera.mTilt.tick1d(step);
    ClVector3d after = camera.place(camera.mPosition.mValue3d);
    // Sector -1 means the camera is in no known sector, so there is nothing to test portals
    // against and the position is used as placed.
    if (camera.mSector != -1)
    {
        ClCollisionArg arg;
        arg.setSegment(before, after);
        // mSectorIndex goes in as the current sector and is read back after the test as the sector
        // behind the portal. A negative result leaves the camera's sector unchanged.
        arg.mSectorIndex = camera.mSector;
        bool teleport = false;
        ClMatrix transform;
        transform.loadIdentity();
        ClWorld::isPortalCollision(camera.mSector, arg, teleport, transform);
        if (arg.mIsCollision && arg.mSectorIndex >= 0)
        {
            // The keys stay in the space the track was written in. When a portal teleports, its
            // transform is added to mPortalMatrix and the same key position is placed again, so
            // this tick and later ones land on the far side.
            if (teleport)
            {
                ClMatrix portal = camera.mPortalMatrix;
                portal.multMatrix(transform);
                camera.mPortalMatrix = portal;
                after = camera.place(camera.mPosition.mValue3d);
            }
            // An ordinary portal changes the sector too; only the matrix update above depends on
            // teleport.
            camera.mSector = arg.mSectorIndex;
            if (game())
            {
                game()->setRudiCameraSectorIndex(camera.mSector);
            }
        }
    }
    // Becomes the start of the next tick's segment, so it must hold the position after any
    // teleport. The earlier value would make the next segment span both sides of the portal.
    camera.mWorldPosition = after;
}

void screenRecord(ClData& slot, const ClInstruction& record)
{
    ClScreenData& screen = slot.mScreen;
    switch (record.mOpcode)
    {
    case 1792:
        install1d(screen.mFade, record);
        break;
    case 1793:
        install1d(screen.mBlur, record);
        slot.mFlags |= eMotionBlur;
        break;
    case 1794:
        install1d(screen.mSloMo, record);
        // Mode 2 tells tickScreen to run this track and keep a slow request on the clock. In other
        // modes the track is not ticked there.
        screen.mSloMoMode = 2;
        break;
    case 1795:
        if (u32At(record, 4) != 0)
        {
            if (game())
            {
                game()->turnOnLetterBox();
            }
            // The flag follows the record even when there is no game to draw the bars, so the
            // slot's state matches the last record either way.
            slot.mFlags |= eLetterbox;
        }
        else
        {
            if (game())
            {
                game()->turnOffLetterBox();
            }
            slot.mFlags &= ~eLetterbox;
        }
        break;
    case 1797:
        // Shimmer, blur and the stone widget are global effects, not per-slot ones, so records for
        // them count only in a slot for which isIGC is true.
        if (slot.isIGC())
        {
            ClFullScreenShimmer::enable(u32At(record, 4) != 0);
            ClFullScreenShimmer::setAmplitude(record.at<QzBE<float>>(8));
            ClFullScreenShimmer::setDelay(record.at<QzBE<float>>(12));
        }
        break;
    case 1798:
        if (slot.isIGC())
        {
            ClScreenBlur::setEnable(u32At(record, 4) != 0);
            ClScreenBlur::setBlur(record.at<QzBE<float>>(8));
        }
        break;
    case 1799:
        install3d(screen.mTint, i32At(record, 4), record);
        // Mode 2 means a tint track is running; tickScreen moves it to mode 1 when the track ends.
        screen.mTintMode = 2;
        break;
    case 1800:
        if (slot.isIGC())
        {
            if (u32At(record, 4) != 0)
            {
                QzHudManagement::activateElementSubtree(scStoneWidget, QzHudManagement::PRIORITY_OVERLAY);
            }
            else
            {
                QzHudManagement::deactivateElementSubtree(scStoneWidget);
            }
        }
        break;
    case 2048:
        if (game())
        {
            // The call takes the two floats in the opposite order to the record: offset 12 comes
            // before offset 8.
            game()->doRudiControllerRumble(i32At(record, 4), record.at<QzBE<float>>(12), record.at<QzBE<float>>(8));
        }
        break;
    default:
        // Self-shadowing has no effect.
        break;
    }
}

void tickScreen(ClData& slot, float step)
{
    ClScreenData& screen = slot.mScreen;
    screen.mFade.tick1d(step);
    screen.mBlur.tick1d(step);
    if (screen.mSloMoMode == 2)
    {
        screen.mSloMo.tick1d(step);
        // The rate never goes below 0.01: a key value of 0 asks for 0.01, while 0.5 passes
        // unchanged.
        const float rate = screen.mSloMo.mValue > 0.01f ? screen.mSloMo.mValue : 0.01f;
        // The slot holds at most one slow request. The old one is removed before the new rate is
        // added, since otherwise a request would be left behind on every tick.
        if (slot.mSlowRequest)
        {
            ClClock::removeSlowRequest(slot.mSlowRequest);
        }
        slot.mSlowRequest = ClClock::addSlowRequest(rate);
    }
    // Mode 1 follows a finished tint track and switches the cinematic tint off. A new 1799 record
    // puts the mode back to 2.
    if (screen.mTintMode == 1)
    {
        ClTint::setCinematicParams(false, 0, 0, 0);
    }
    else if (screen.mTintMode == 2)
    {
        screen.mTint.tick3d(step);
        const ClVector3d& tint = screen.mTint.mValue3d;
        // Components run from 0 to 1 and are scaled to bytes, with the fraction cut off: 0.5 gives
        // 127.5 and is sent as 127.
        ClTint::setCinematicParams(true, uint8_t(int(tint.x * 255.0f)), uint8_t(int(tint.y * 255.0f)),
                          uint8_t(int(tint.z * 255.0f)));
        // Tested after the tint is sent, so the track's last value is still shown for this tick
        // and the tint goes off on the next one.
        if (!screen.mTint.isPlaying())
        {
            screen.mTintMode = 1;
        }
    }
}

// Props.
void propRecord(ClData& slot, const ClInstruction& record)
{
    const uint16_t opcode = record.mOpcode;
    const uint32_t id = u32At(record, 4);
    // These two opcodes create a prop; the others look up one made earlier by its id, so a prop's
    // creating record has to come first.
    if (opcode == 1280 || opcode == 1300)
    {
        ClCineMemoryScope scope(slot);
        ClPropData* prop = slot.create<ClPropData>();
        if (!prop)
        {
            // No entry is added to the list, so later records with this id find nothing and return
            // quietly.
            ClDevConsole::printf("ClRudi: {yWARNING}: no memory for prop %u; its records are skipped\n", id);
            return;
        }
        prop->mId = id;
        prop->mPosition.initialize();
        prop->mRotation.initializeQuaternion();
        prop->mPosition.mValue3d = vectorAt(record, 24);
        prop->mRotation.mValueQuaternion = quaternionAt(&record.at<QzBE<float>>(36));
        // -1 stands for no final sector and no final animation state until records 1424 and 1425
        // supply them.
        prop->mFinalSector = -1;
        prop->mFinalAnimState = -1;
        // The slot's placement is copied into the prop, so a later change to the slot's mRelative
        // does not move props that already exist.
        prop->mRelative = slot.mRelative;
        prop->mSector = ClWorld::getSectorIndex(record.text(52));
        ClAttributeObj* existing = game() ? game()->getPropByName(u32At(record, 8)) : nullptr;
        // An object already in the game is used as it stands: its current position and rotation
        // replace the ones just read from the record.
        if (existing)
        {
            prop->mpExisting = existing;
            prop->mpObj = existing;
            prop->mPosition.mValue3d = existing->mLocation.mPosition;
            ClQuaternion q;
            q.set(existing->mLocation.getRotation());
            prop->mRotation.mValueQuaternion = q;
        }
        else if (game())
        {
            // The two opcodes lay out their fields differently. 1300 has its symbols at 16 and 20
            // and an extra value at 12. 1280 has its symbols at 12 and 16 and passes 0 for the
            // extra value, because its offset 20 holds the modulation colour used further down.
            const bool world = opcode == 1300;
            prop->mpObj = game()->getPropByAC(SYMBOL(u32At(record, world ? 16 : 12)),
                                              SYMBOL(u32At(record, world ? 20 : 16)), world ? u32At(record, 12) : 0);
            if (prop->mpObj)
            {
                // Sixteen bytes hold the longest name: "prop4294967295" is 14 characters plus the
                // terminator.
                char name[16];
                std::snprintf(name, sizeof(name), "prop%u", id);
                prop->mpObj->setNameWithAlloc(name);
                prop->mpObj->setPosition(prop->mRelative.position(prop->mPosition.mValue3d));
                // The rotation starts at zero here; the record's quaternion reaches the object
                // with the first tickProp, which builds the whole matrix from it.
                prop->mpObj->setRotation(ClVector3d(0.0f, 0.0f, 0.0f));
                prop->mpObj->teleported();
                prop->mpObj->setSectorIndex(prop->mSector);
            }
        }
        if (prop->mpObj && game())
        {
            prop->mSubobjCount = game()->getPropNumSubobjs(prop->mpObj);
            if (prop->mSubobjCount > 0)
            {
                // The sub-object tracks live in the slot's memory. If there is no room the count
                // drops to 0, which skips the loop below and makes records 1296 and 1297 refuse
                // every index for this prop.
                void* memory = slot.allocate(sizeof(ClSubobjTrack) * uint32_t(prop->mSubobjCount), 16);
                prop->mpSubobjs = memory ? new (memory) ClSubobjTrack[prop->mSubobjCount]() : nullptr;
                if (!prop->mpSubobjs)
                {
                    prop->mSubobjCount = 0;
                }
                for (int i = 0; i < prop->mSubobjCount; ++i)
                {
                    prop->mpSubobjs[i].mPosition.initialize();
                    prop->mpSubobjs[i].mRotation.initializeQuaternion();
                }
            }
            game()->addPropToScene(prop->mpObj, existing != nullptr);
            if (opcode == 1280 && !existing)
            {
                game()->setFixedModulationColor(prop->mpObj, i32At(record, 20));
            }
        }
        // New props go to the head of the list, so if two share an id, later records reach the
        // newer one.
        prop->mpNext = slot.mpProps;
        slot.mpProps = prop;
        ++slot.mPropCount;
        return;
    }
    ClPropData* prop = slot.mpProps;
    while (prop && prop->mId != id)
    {
        prop = prop->mpNext;
    }
    if (!prop)
    {
        return;
    }
    ClCineMemoryScope scope(slot);
    switch (opcode)
    {
    case 1281:
        install3d(prop->mPosition, i32At(record, 24), record);
        prop->mSector = sectorOf(slot, record.text(8));
        // The prop jumps to the first key now instead of waiting for the next tick. The sector is
        // set before the position and teleported is called last, after the new place is in.
        prop->mPosition.mValue3d = static_cast<const ClKey3d*>(prop->mPosition.mpTo)->value();
        if (prop->mpObj)
        {
            prop->mpObj->setSectorIndex(prop->mSector);
            prop->mpObj->setPosition(prop->mRelative.position(prop->mPosition.mValue3d));
            prop->mpObj->teleported();
        }
        break;
    case 1282:
    {
        install4d(prop->mRotation, i32At(record, 8), record);
        // The object turns to the first key at once, as it does for position, with the slot's
        // relative rotation applied before the conversion to angles.
        const ClQuaternion first = quaternionAt(static_cast<const ClKey4d*>(prop->mRotation.mpTo)->maValue);
        if (prop->mpObj)
        {
            prop->mpObj->setRotation(eulerOf(prop->mRelative.rotation(first)));
            prop->mpObj->teleported();
        }
        break;
    }
    case 1296:
    case 1297:
    {
        const int32_t subobj = i32At(record, 12);
        // The index comes from the file; the prop says how many it has.
        if (subobj < 0 || subobj >= prop->mSubobjCount)
        {
            ClDevConsole::printf("ClRudi: {yWARNING}: prop %u has no sub-object %d\n", id, subobj);
            break;
        }
        ClSubobjTrack& track = prop->mpSubobjs[subobj];
        if (opcode == 1296)
        {
            install3d(track.mPosition, i32At(record, 8), record);
            // tickProp leaves a sub-object's position alone until this is set, and its rotation
            // until the matching flag is, so parts without tracks keep the matrices the game gives
            // them.
            track.mbPositionActive = 1;
        }
        else
        {
            install4d(track.mRotation, i32At(record, 8), record);
            track.mbRotationActive = 1;
        }
        break;
    }
    case 1299:
        if (prop->mpObj && game())
        {
            game()->doPropAnimation(prop->mpObj, i32At(record, 8), i32At(record, 24), i32At(record, 20),
                                    record.at<QzBE<float>>(16), u32At(record, 28) != 0);
        }
        break;
    case 1301:
        if (prop->mpObj)
        {
            showObject(prop->mpObj, u32At(record, 8) != 0);
        }
        break;
    case 1424:
        // This record also resets the final animation state to -1, so a 1425 record for the same
        // prop must come after it to have effect.
        prop->mbFinal = true;
        prop->mFinalPosition = vectorAt(record, 8);
        prop->mFinalRotation = quaternionAt(&record.at<QzBE<float>>(20));
        prop->mFinalSector = int16_t(ClWorld::getSectorIndex(record.text(36)));
        prop->mFinalAnimState = -1;
        break;
    case 1425:
        prop->mbFinal = true;
        prop->mFinalAnimState = int16_t(i32At(record, 8));
        break;
    default:
        break;
    }
}

void tickProp(ClPropData& prop, float step)
{
    // The tracks advance even when the prop has no object, which keeps them in step with the
    // cinematic's time.
    prop.mPosition.tick3d(step);
    prop.mRotation.tickQuaternion(step);
    if (!prop.mpObj)
    {
        return;
    }
    // Read before setMatrix moves the object, because the sector update below needs both ends of
    // the move.
    const ClVector3d before = prop.mpObj->mLocation.mPosition;
    ClMatrix world;
    prop.mRelative.rotation(prop.mRotation.mValueQuaternion).get(world);
    const ClVector3d at = prop.mRelative.position(prop.mPosition.mValue3d);
    // The matrix so far holds only the rotation. The translation belongs in the fourth row, _41 to
    // _43.
    world._41 = at.x;
    world._42 = at.y;
    world._43 = at.z;
    prop.mpObj->setMatrix(world);
    // An object with a negative sector is not tracked through sectors and keeps that value.
    if (prop.mpObj->mSectorIndex >= 0)
    {
        int sector = prop.mpObj->mSectorIndex;
        ClRudi::updateSectorIndex(before, at, sector);
        prop.mpObj->setSectorIndex(sector);
    }
    for (int i = 0; i < prop.mSubobjCount && game(); ++i)
    {
        ClSubobjTrack& track = prop.mpSubobjs[i];
        if (track.mbPositionActive)
        {
            track.mPosition.tick3d(step);
            ClMatrix m;
            m.loadIdentity();
            game()->getPropSubobjMatrix(prop.mpObj, i, m);
            // The keys are relative to the prop, so they pass through its new world matrix. Only
            // the translation row is replaced; the sub-object keeps the rotation the game
            // reported.
            const ClVector3d p = world.transform4x3(track.mPosition.mValue3d);
            m._41 = p.x;
            m._42 = p.y;
            m._43 = p.z;
            game()->setPropSubobjMatrix(prop.mpObj, i, m);
        }
        if (track.mbRotationActive)
        {
            track.mRotation.tickQuaternion(step);
            ClMatrix m;
            m.loadIdentity();
            // Fetched for its translation alone. The rotation is built afresh from the prop's
            // world matrix and the track, and the sub-object's current position is then put back,
            // so this step must follow the position step above.
            game()->getPropSubobjMatrix(prop.mpObj, i, m);
            ClQuaternion q = track.mRotation.mValueQuaternion;
            // Blending between keys can leave a quaternion that is not of unit length, which would
            // not convert to a pure rotation.
            q.normalize();
            ClMatrix r;
            q.get(r);
            ClMatrix rotated = world;
            rotated.multMatrix(r);
            rotated._41 = m._41;
            rotated._42 = m._42;
            rotated._43 = m._43;
            game()->setPropSubobjMatrix(prop.mpObj, i, rotated);
        }
    }
}

// Particles.
void particleRecord(ClData& slot, const ClInstruction& record)
{
    const uint16_t opcode = record.mOpcode;
    if (opcode == 1024)
    {
        ClCineMemoryScope scope(slot);
        ClParticleData* particle = slot.create<ClParticleData>();
        if (!particle)
        {
            ClDevConsole::printf("ClRudi: {yWARNING}: no memory for particle %u; its records are skipped\n",
                                 u32At(record, 8));
            return;
        }
        // The creating record keeps the id at offset 8 and the effect at 4; the records that
        // follow for this particle have the id at 4. Nothing is emitted yet, since the effect
        // starts with record 1025.
        particle->mId = u32At(record, 8);
        particle->mEffect = SYMBOL(u32At(record, 4));
        particle->mPosition.initialize();
        particle->mRotation.initializeQuaternion();
        particle->mPosition.mValue3d = vectorAt(record, 12);
        particle->mRotation.mValueQuaternion = quaternionAt(&record.at<QzBE<float>>(24));
        particle->mRelative = slot.mRelative;
        particle->mpNext = slot.mpParticles;
        slot.mpParticles = particle;
        ++slot.mParticleCount;
        return;
    }
    const uint32_t id = u32At(record, 4);
    ClParticleData* particle = slot.mpParticles;
    while (particle && particle->mId != id)
    {
        particle = particle->mpNext;
    }
    if (!particle || !game())
    {
        return;
    }
    ClCineMemoryScope scope(slot);
    if (opcode == 1025)
    {
        const bool on = u32At(record, 8) != 0;
        // A handle of 0 means that no effect is running. Repeated on or off records change
        // nothing, so an effect is neither started twice nor destroyed twice.
        if (on && particle->mHandle == 0)
        {
            // The record supplies the symbol itself, so the hashed string is filled in directly
            // and marked as set instead of being made from text.
            ClHashedString effect;
            effect.mSymbolValue = particle->mEffect;
            effect.mHasBeenSet = true;
            particle->mHandle = game()->generateParticle(
                effect, particle->mRelative.position(particle->mPosition.mValue3d),
                eulerOf(particle->mRelative.rotation(particle->mRotation.mValueQuaternion)), particle->mSector);
        }
        else if (!on && particle->mHandle != 0)
        {
            game()->destroyParticle(particle->mHandle, true);
            particle->mHandle = 0;
        }
    }
    else if (opcode == 1026)
    {
        // Installing the track does not move a running effect; tickParticle does that on its next
        // call.
        install3d(particle->mPosition, i32At(record, 24), record);
        particle->mSector = sectorOf(slot, record.text(8));
    }
    else if (opcode == 1027)
    {
        install4d(particle->mRotation, i32At(record, 8), record);
    }
}

void tickParticle(ClParticleData& particle, float step)
{
    particle.mPosition.tick3d(step);
    particle.mRotation.tickQuaternion(step);
    // The move happens inside this condition. When moveParticle returns false the handle is
    // cleared, so no more moves are sent and a later 1025 record can start the effect again.
    if (particle.mHandle != 0 && game() &&
        !game()->moveParticle(particle.mHandle, particle.mRelative.position(particle.mPosition.mValue3d),
                              eulerOf(particle.mRelative.rotation(particle.mRotation.mValueQuaternion)),
                              particle.mSector))
    {
        particle.mHandle = 0;
    }
}

// Lights.
void lightRecord(ClData& slot, const ClInstruction& record)
{
    const uint16_t opcode = record.mOpcode;
    const uint32_t id = u32At(record, 4);
    if (opcode == 1536)
    {
        ClCineMemoryScope scope(slot);
        ClLightData* light = slot.create<ClLightData>();
        if (!light)
        {
            ClDevConsole::printf("ClRudi: {yWARNING}: no memory for light %u; its records are skipped\n", id);
            return;
        }
        light->mId = id;
        // -1 means no light object exists, while 0 is a valid index, which is why the tests
        // elsewhere compare with zero by sign.
        light->mLight = -1;
        light->mPosition.initialize();
        light->mColor.initialize();
        // White with a range of 10 applies until colour and range tracks are installed, so a light
        // switched on before them is still visible.
        light->mColor.mValue3d = ClVector3d(1.0f, 1.0f, 1.0f);
        light->mRange.initialize();
        light->mRange.mValue = 10.0f;
        light->mRelative = slot.mRelative;
        light->mpNext = slot.mpLights;
        slot.mpLights = light;
        ++slot.mLightCount;
        return;
    }
    ClLightData* light = slot.mpLights;
    while (light && light->mId != id)
    {
        light = light->mpNext;
    }
    if (!light)
    {
        return;
    }
    ClCineMemoryScope scope(slot);
    switch (opcode)
    {
    case 1537:
        // Creates a light only if none exists. It starts with the position, colour and range the
        // tracks have reached by now, as tickLight runs them even while the light is off.
        if (u32At(record, 8) != 0 && light->mLight < 0)
        {
            ClEngineLightProperties properties;
            properties.mPosition = light->mRelative.position(light->mPosition.mValue3d);
            properties.mType = 0;
            properties.mMinColor = light->mColor.mValue3d;
            properties.mMaxColor = ClVector3d(255.0f, 0.0f, 0.0f);
            properties.mMinRadius = light->mRange.mValue;
            properties.mPeriod = 0.0f;
            light->mLight = ClDynamicLightManager::createLightObject(&properties);
        }
        else if (u32At(record, 8) == 0 && light->mLight >= 0)
        {
            ClDynamicLightManager::freeLightObject(light->mLight);
            // Cleared straight after the free, so tickLight stops using the index and a later on
            // record can create a new light.
            light->mLight = -1;
        }
        break;
    case 1538:
        install3d(light->mPosition, i32At(record, 24), record);
        light->mSector = sectorOf(slot, record.text(8));
        break;
    case 1539:
        install3d(light->mColor, i32At(record, 8), record);
        break;
    case 1540:
        install1d(light->mRange, record);
        break;
    default:
        break;
    }
}

void tickLight(ClLightData& light, float step)
{
    light.mPosition.tick3d(step);
    light.mColor.tick3d(step);
    light.mRange.tick1d(step);
    // The tracks above run in any case; the manager is told only when a light object exists.
    if (light.mLight >= 0)
    {
        ClDynamicLightManager::setLightPosition(light.mLight, light.mRelative.position(light.mPosition.mValue3d));
        ClDynamicLightManager::setLightColor(light.mLight, light.mColor.mValue3d.x, light.mColor.mValue3d.y,
                                             light.mColor.mValue3d.z);
        ClDynamicLightManager::setLightRadius(light.mLight, light.mRange.mValue);
    }
}
} // namespace QzRudiPlayer
