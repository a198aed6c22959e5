/*
 * Lets level scripts create characters at the spawner or at a given place. Both spawning methods
 * read their script arguments and meet in spawnObjAtLocation, which places the character and may
 * start a particle effect on one of its bones. A spawner can also follow another object:
 * sauAttachToObject stores the target and offset, and sauUpdatePosition applies them each time the
 * script calls it.
 */
#include "Tarvo/GameObjs/ClSpawnerObj.h"

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

const ClRTTI ClSpawnerObj::msRTTI = {"ClSpawnerObj", &ClScriptObj::msRTTI};

namespace
{
constexpr int scTickActionPhase = 2;

// An object header, a position and a rotation, as two methods take them.
ClObjHeader* readPlacement(ClVector3d& position, ClVector3d& rotation)
{
    ClObjHeader* header = nullptr;
    // Each getParam takes the next script argument, so these reads must keep the order in which
    // scripts pass them.
    ClScript::getParam(header);
    ClScript::getParam(position);
    ClScript::getParam(rotation);
    return header;
}
} // namespace

ClSpawnerObj::ClSpawnerObj()
{
    mpRTTI = &msRTTI;
}

// The early return keeps an active spawner from taking a second tick attribute and losing the
// first.
void ClSpawnerObj::activate()
{
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    mpTickAttrib = ClTickManager::smManager.allocateFromPool();
    if (!mpTickAttrib)
    {
        // It spawns all the same: the tick does nothing.
        ClDevConsole::printf("ClSpawnerObj: {yWARNING}: no free tick attribute for \"%s\"\n",
                             mpObjName ? mpObjName : "");
        return;
    }
    mpTickAttrib->setPhasedTick(scTickActionPhase, static_cast<ClTickFunc>(&ClSpawnerObj::tickAction));
    ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
}

void ClSpawnerObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    releaseTickAttrib(mpTickAttrib);
}

void ClSpawnerObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    ClTickManager::smManager.releaseHeld(mpTickAttrib);
}

// Returns the new character, or null with a warning when the header is null or creation fails. A
// missing effect or bone does not count as failure: the character is returned all the same.
ClCharacterObj* ClSpawnerObj::spawnObjAtLocation(ClObjHeader* header, const ClVector3d& position,
                                                 const ClVector3d& rotation)
{
    ClCharacterObj* const character = header ? ClCharacterManager::createCharacter(header) : nullptr;
    if (!character)
    {
        ClDevConsole::printf("ClSpawnerObj: {yWARNING}: \"%s\" made no character\n", mpObjName ? mpObjName : "");
        return nullptr;
    }
    character->mpSpawner = this;
    character->setPosition(position);
    character->setRotation(rotation);
    // Called once position and rotation are both set, so the move to the spawn point is treated as
    // a jump.
    character->teleported();
    // The sector is the spawner's own, also when the script gave another location.
    character->setSectorIndex(mSectorIndex);
    // An effect id of 0 means none was chosen.
    if (mPfxId == 0)
    {
        return character;
    }
    // Generated after the placement above, because it starts from the character's position,
    // rotation and sector.
    const unsigned int handle = ClParticleManager::generateParticle(
        mPfxId, character->mLocation.mPosition, character->mLocation.getRotation(), character->mSectorIndex, -1.0f, false);
    ClParticleObj* const particle = ClParticleManager::getParticleObject(handle);
    const ClRuvoActor* const actor = character->getRuvoActor();
    // A figure without that bone keeps the effect where it started.
    const int bone = actor && actor->getNumBonesInEnum(mBoneId) > 0 ? actor->getBoneIndex(mBoneId, 0) : -1;
    // The handle may lead to no particle, and a bone of -1 must not reach the unsigned cast below.
    if (particle && bone >= 0)
    {
        particle->attachToBone(character, static_cast<unsigned int>(bone));
    }
    return character;
}

// Only stores the choice; it applies to characters spawned afterwards, and an id of 0 turns the
// effect off.
void ClSpawnerObj::particleAttachToBone(int pfxId, int boneId)
{
    mPfxId = pfxId;
    mBoneId = boneId;
}

void ClSpawnerObj::sauSpawnObj()
{
    ClObjHeader* header = nullptr;
    ClScript::getParam(header);
    // Only the turn about z is passed on: a spawner rotated by (10, 20, 90) makes a character
    // rotated by (0, 0, 90), so a tilted spawner still gives an upright figure.
    const ClVector3d heading(0.0f, 0.0f, mLocation.getRotation().z);
    ClScript::returnValue(spawnObjAtLocation(header, mLocation.mPosition, heading) != nullptr);
}

// Passes the script's rotation on whole, unlike sauSpawnObj, and returns whether a character was
// made.
void ClSpawnerObj::sauSpawnObjAtLocation()
{
    ClVector3d position;
    ClVector3d rotation;
    ClObjHeader* const header = readPlacement(position, rotation);
    ClScript::returnValue(spawnObjAtLocation(header, position, rotation) != nullptr);
}

// Does not move the spawner; that waits for sauUpdatePosition. A null header leaves an earlier
// attachment and its offsets as they were.
void ClSpawnerObj::sauAttachToObject()
{
    ClVector3d position;
    ClVector3d rotation;
    ClObjHeader* const header = readPlacement(position, rotation);
    if (!header)
    {
        return;
    }
    ClScriptObj* const object = ClScript::getNativeObject(header);
    // A header without a script object behind it detaches the spawner, though the new offsets are
    // still stored.
    mpAttachedTo = object && object->isKindOf(&ClScriptObj::msRTTI) ? object : nullptr;
    mRelPos = position;
    mRelRot = rotation;
}

// Without an attachment the spawner stays where it is.
void ClSpawnerObj::sauUpdatePosition()
{
    if (!mpAttachedTo)
    {
        return;
    }
    ClMatrix m;
    m.loadIdentity();
    m.rotate(mRelRot.x, mRelRot.y, mRelRot.z);
    m.translate(mRelPos);
    // The parent's matrix comes last, which makes the offset relative to the parent: with an
    // unrotated parent at (10, 0, 0), an offset of (0, 0, 2) puts the spawner at (10, 0, 2), and
    // when the parent turns the offset turns with it.
    m.multMatrix(mpAttachedTo->mLocation.mMatrix);
    setMatrix(m);
    // The sector is copied too, as spawned characters take theirs from the spawner.
    setSectorIndex(mpAttachedTo->mSectorIndex);
}

// Scripts find these methods by the strings, so a changed string breaks the scripts that call it.
// particleAttachToBone is not in the table and is left to native callers.
void ClSpawnerObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClSpawnerObj> scaMethods[] = {
        {"sauSetPosition", &ClSpawnerObj::sauSetPosition},
        {"sauSetRotation", &ClSpawnerObj::sauSetRotation},
        {"sauSetSector", &ClSpawnerObj::sauSetSector},
        {"sauGetPosition", &ClSpawnerObj::sauGetPosition},
        {"sauGetRotation", &ClSpawnerObj::sauGetRotation},
        {"sauGetSector", &ClSpawnerObj::sauGetSector},
        {"sauSpawnObj", &ClSpawnerObj::sauSpawnObj},
        {"sauSpawnObjAtLocation", &ClSpawnerObj::sauSpawnObjAtLocation},
        {"sauAttachToObject", &ClSpawnerObj::sauAttachToObject},
        {"sauUpdatePosition", &ClSpawnerObj::sauUpdatePosition},
    };
    QzBindScriptMethods("ClSpawnerObj", scaMethods);
}
