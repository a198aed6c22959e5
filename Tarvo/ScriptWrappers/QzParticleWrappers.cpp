/*
 * Lets scripts create, move, aim, attach and end particle effects, which they name by an integer
 * handle and never by pointer. A native reads its arguments in the order its table row gives, and
 * those that take a handle look the effect up anew on every call, so nothing here holds on to an
 * effect between calls. A handle whose effect is gone turns the call into a no-op. The table at
 * the end ties the functions to their script names, and the registration function binds it.
 */
#include <iterator>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMath/QzBE.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClSpawnerObj.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
constexpr float scUnlimited = -1.0f;

// The live effect of a script's handle; null for 0 and for one that has ended.
ClParticleObj* effectOf(int handle)
{
    // Zero is turned away before the lookup, which lets scripts use it for "no effect". The cast
    // undoes the one made when the handle was returned: 0x80000001 is negative in a script but
    // reaches the manager with the same bits.
    return handle ? ClParticleManager::getParticleObject(static_cast<unsigned int>(handle)) : nullptr;
}

void create(bool fixed)
{
    // Each read takes the next script argument, so these stay separate statements: C++ leaves the
    // order open if they are written inside one call's argument list. Swapping the two vectors or
    // the two ints would still compile.
    const int system = QzScriptParam<int>();
    const ClVector3d position = QzScriptParam<ClVector3d>();
    const ClVector3d rotation = QzScriptParam<ClVector3d>();
    const int sector = QzScriptParam<int>();
    ClScript::returnValue(
        static_cast<int>(ClParticleManager::generateParticle(system, position, rotation, sector, scUnlimited, fixed)));
}

void sauParticleCreateSystem()
{
    create(false);
}

void sauParticleCreateFixedSystem()
{
    create(true);
}

void sauParticleSetPosition()
{
    const int handle = QzScriptParam<int>();
    const ClVector3d position = QzScriptParam<ClVector3d>();
    if (ClParticleObj* effect = effectOf(handle))
    {
        effect->setPosition(position);
        // Comes after the new position is set, so the effect is already in its new place when it
        // is told of the jump.
        effect->teleported();
    }
}

void sauParticleSetRotation()
{
    const int handle = QzScriptParam<int>();
    const ClVector3d rotation = QzScriptParam<ClVector3d>();
    if (ClParticleObj* effect = effectOf(handle))
    {
        effect->setRotation(rotation);
        effect->teleported();
    }
}

void sauParticleSetTargetObj()
{
    const int handle = QzScriptParam<int>();
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    ClParticleObj* effect = effectOf(handle);
    if (effect && target)
    {
        // The effect follows what getProjectileTarget picks for the object, which need not be the
        // object itself. With no live effect or a null object, any earlier target is left as it
        // was.
        effect->setTarget(ClActionUtils::getProjectileTarget(target), 0);
    }
}

// A stale handle is ignored; the variable lets go of it all the same.
void kill(bool soft)
{
    // Starts as null so that a fetch that supplies no reference can be told apart below.
    int* handle = nullptr;
    ClScript::getParamByReference(handle);
    if (!handle)
    {
        return;
    }
    // The script variable holds its value in big-endian order. On a little-endian machine a plain
    // read would turn handle 1 into 16777216.
    if (const uint32_t value = QzReadBE32(handle))
    {
        ClParticleManager::destroyParticle(value, soft);
    }
    // With 0 stored, a second kill through the same variable skips the destroy, and the other
    // natives find no effect for it.
    QzWriteBE32(handle, 0);
}

void sauParticleSoftKill()
{
    kill(true);
}

void sauParticleHardKill()
{
    kill(false);
}

void sauParticleAttachToBone()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const int system = QzScriptParam<int>();
    const int bone = QzScriptParam<int>();
    if (!object)
    {
        ClScript::returnValue(0);
        return;
    }
    // A spawner takes the request over itself and yields no handle, so the script gets 0 and
    // cannot reach that effect through the other natives.
    if (object->isKindOf(&ClSpawnerObj::msRTTI))
    {
        static_cast<ClSpawnerObj*>(object)->particleAttachToBone(system, bone);
        ClScript::returnValue(0);
        return;
    }
    // static_cast checks nothing at run time, so the kind test has to come first. Other kinds of
    // object end up with a null actor and a result of 0.
    ClCharacterObj* character =
        object->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(object) : nullptr;
    ClRuvoActor* actor = character ? character->getRuvoActor() : nullptr;
    if (!actor)
    {
        ClScript::returnValue(0);
        return;
    }
    const unsigned int handle = ClParticleManager::generateParticle(system, character->mLocation.mPosition, character->mLocation.getRotation(),
                                                                    character->mSectorIndex, scUnlimited, true);
    ClParticleObj* effect = handle ? ClParticleManager::getParticleObject(handle) : nullptr;
    // The value -1 covers a failed creation as well, so the single test below guards both the
    // effect pointer and the unsigned cast.
    const int index = effect ? actor->getBoneIndex(bone, 0) : -1;
    if (index >= 0)
    {
        effect->attachToBone(character, static_cast<unsigned int>(index));
    }
    // A bone that is not found still returns the handle: the effect stays unattached where the
    // character stood, and the script can move or kill it.
    ClScript::returnValue(static_cast<int>(handle));
}

void sauParticleAttachToObject()
{
    const int handle = QzScriptParam<int>();
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    ClParticleObj* effect = effectOf(handle);
    if (!effect || !target)
    {
        return;
    }
    // Zeroed before the attach, so the place and turn given at creation do not carry over into it.
    effect->setPosition(ClVector3d(0.0f, 0.0f, 0.0f));
    effect->setRotation(ClVector3d(0.0f, 0.0f, 0.0f));
    effect->attachToObject(target);
}

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauParticleCreateSystem", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ivvi", .mResult = 'i', .mpFunc = &sauParticleCreateSystem},
    {.mpName = "sauParticleCreateFixedSystem", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ivvi", .mResult = 'i', .mpFunc = &sauParticleCreateFixedSystem},
    {.mpName = "sauParticleSetPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iv", .mResult = '-', .mpFunc = &sauParticleSetPosition},
    {.mpName = "sauParticleSetRotation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iv", .mResult = '-', .mpFunc = &sauParticleSetRotation},
    {.mpName = "sauParticleSetTargetObj", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "io", .mResult = '-', .mpFunc = &sauParticleSetTargetObj},
    {.mpName = "sauParticleSoftKill", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-', .mpFunc = &sauParticleSoftKill},
    {.mpName = "sauParticleHardKill", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-', .mpFunc = &sauParticleHardKill},
    {.mpName = "sauParticleAttachToBone", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oii", .mResult = 'i', .mpFunc = &sauParticleAttachToBone},
    {.mpName = "sauParticleAttachToObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "io", .mResult = '-', .mpFunc = &sauParticleAttachToObject},
};
} // namespace

void QzRegParticleWrappers()
{
    QzCallLog::record("QzRegParticleWrappers");
    // The count comes from the table at compile time, so a new row is bound without an edit here.
    // Its parameter letters must match the reads in its function, as "oii" matches object, int,
    // int in the bone attach.
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
