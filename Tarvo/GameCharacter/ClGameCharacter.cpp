/*
 * Forwards the engine's queries and control inputs to the character behind mpChar, testing the
 * pointer on each call and falling back to fixed defaults when it is null.
 */
#include "Tarvo/GameCharacter/ClGameCharacter.h"

#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
// loadIdentity fills a matrix in place, so a const one has to be built through a local.
ClMatrix identity()
{
    ClMatrix m;
    m.loadIdentity();
    return m;
}
// The getters return references, so these fallbacks must outlive the call.
const ClMatrix scIdentity = identity();
const ClVector3d scNullVector(0.0f, 0.0f, 0.0f);
} // namespace

bool ClGameCharacter::isPlayable() const
{
    return mpChar && mpChar->isPlayable();
}

uint32_t ClGameCharacter::getId() const
{
    return mpChar ? mpChar->mUniqueID : 0;
}

const ClVector3d& ClGameCharacter::getPosition() const
{
    return mpChar ? mpChar->mLocation.mPosition : scNullVector;
}

const ClVector3d& ClGameCharacter::getRotation() const
{
    return mpChar ? mpChar->mLocation.getRotation() : scNullVector;
}

const ClVector3d& ClGameCharacter::getVelocity() const
{
    return mpChar ? mpChar->mCurVelocity : scNullVector;
}

const ClMatrix& ClGameCharacter::getMatrix() const
{
    return mpChar ? mpChar->mLocation.mMatrix : scIdentity;
}

void ClGameCharacter::updateInputs(const ClControlState& state)
{
    // With no character the state is dropped, not kept for a later setPointer.
    if (mpChar)
    {
        mpChar->updateControlInputs(state);
    }
}
