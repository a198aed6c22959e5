/*
 * Turns one animation trigger into its effect on a prop. The handler compares the trigger's type
 * with three ids, looked up by name among the AI constants, and runs the block that matches. Both
 * particle blocks go through one helper, which reads the particle id from the trigger's data and
 * starts the particle at the prop's location.
 */
#include "Tarvo/GameObjs/Prop/QzPropNoteTracks.h"

#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/GameObjs/QzTriggerParams.h"

namespace
{
ClAiConstantId sTrigLaunch(ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PROJECTILE_LAUNCH");
ClAiConstantId sTrigParticle(ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PARTICLE");
ClAiConstantId sTrigParticleAttach(ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PARTICLE_ATTACH");

// An id that is not held matches nothing, so its block is skipped whatever the trigger's type.
bool isTrigger(ClAiConstantId& id, int kind)
{
    return id.isHeld() && kind == id.get();
}

// Returns 0 when the trigger holds no id; the attaching caller takes 0 as nothing to attach.
unsigned int startParticle(const ClPropObj& prop, const ClAnimTriggerData* trigger)
{
    int id = 0;
    if (!QzFirstTriggerParam(trigger, id))
    {
        ClDevConsole::printf("ClPropObj: {yWARNING}: particle trigger without its particle id: skipped\n");
        return 0;
    }
    return ClParticleManager::generateParticle(id, prop.mLocation.mPosition, prop.mLocation.getRotation(),
                                               prop.mSectorIndex, -1.0f, false);
}
} // namespace

void QzHandlePropNoteTrack(ClPropObj& prop, const ClAnimTriggerData* trigger, int boneIndex,
                           const ClMatrix* boneToWorld)
{
    if (!trigger)
    {
        return;
    }
    const int kind = trigger->mTriggerType.get();
    if (isTrigger(sTrigLaunch, kind) && boneToWorld)
    {
        const ClVector3d from = boneToWorld->getTranslation();
        // Only the prop's z angle enters the heading, so an animated bone moves the launch point
        // without tilting the shot.
        ClMatrix heading;
        heading.loadIdentity();
        heading.rotate(0.0f, 0.0f, prop.mLocation.getRotation().z);
        heading._41 = from.x;
        heading._42 = from.y;
        heading._43 = from.z;
        ClScript::handleEvent(prop.mpObjHeader, "FireProjectile", 2, ClScriptParam(from),
                              ClScriptParam(heading.getEulerAngles()));
    }
    if (isTrigger(sTrigParticle, kind))
    {
        startParticle(prop, trigger);
    }
    // The index is cast to unsigned below, where -1 would become a huge bone number.
    if (isTrigger(sTrigParticleAttach, kind) && boneIndex >= 0)
    {
        const unsigned int handle = boneToWorld ? startParticle(prop, trigger) : 0;
        if (ClParticleObj* const particle = handle ? ClParticleManager::getParticleObject(handle) : nullptr)
        {
            particle->attachToBone(&prop, static_cast<unsigned int>(boneIndex));
        }
    }
}
