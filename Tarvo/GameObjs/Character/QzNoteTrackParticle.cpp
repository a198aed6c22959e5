/*
 * Builds a start matrix from the angles, the bone and the owner's location, generates the particle
 * there and, when it is to be attached, hands it to the bone with the same local turn.
 */
#include "Tarvo/GameObjs/Character/QzNoteTrackParticle.h"

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"

void QzStartNoteTrackParticle(ClAttributeObj& owner, const ClRuvoActor* actor, int pfxType, const ClVector3d& rot,
                              int boneIndex, bool attach, bool useRelativeVelocity)
{
    ClMatrix local;
    local.loadIdentity();
    local.rotateLocal(rot.x, rot.y, rot.z);
    const ClMatrix* const bone = actor && boneIndex >= 0 ? actor->getBoneToModelMatrix(boneIndex) : nullptr;
    ClMatrix world = local;
    if (bone)
    {
        // The turn applies inside the bone's own space; the owner's matrix comes last and takes
        // the model-space result into the world.
        world = *bone;
        world.multMatrixLocal(local);
    }
    world.multMatrix(owner.mLocation.mMatrix);
    const unsigned int handle = ClParticleManager::generateParticle(
        pfxType, world.getTranslation(), world.getEulerAngles(), owner.mSectorIndex, -1.0f, false);
    // Without a bone there is nothing to ride on, so the effect stays where it started even if
    // `attach` is set.
    ClParticleObj* const particle = attach && bone ? ClParticleManager::getParticleObject(handle) : nullptr;
    if (!particle)
    {
        return;
    }
    particle->createTransforms();
    particle->attachToBone(&owner, static_cast<unsigned int>(boneIndex));
    if (particle->mpTransformNode)
    {
        particle->mpTransformNode->setLocalSpaceMatrix(local);
    }
    particle->setUseRelativeVelocity(useRelativeVelocity);
}
