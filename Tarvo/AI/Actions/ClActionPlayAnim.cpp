/*
 * Plays one animation while the state lasts, damping lateral velocity in tick and colliding in
 * tickCollision. When the aux data asks for the hang-down test, tickCollision switches the probe
 * bit by the character's mbHangDown, and exit clears both. A state without the test leaves the two
 * alone.
 */
#include "Tarvo/AI/Actions/ClActionPlayAnim.h"

#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
// The perception enable bit the hang-down test drives.
constexpr uint32_t scHangDownProbes = 1u << 4;
} // namespace

void ClActionPlayAnimInstanceData::initialize(const ClStateData* pStateData)
{
    ClAuxReader aux = begin(pStateData);
    mLooping = false;
    mSpeed = 1.0f;
    mFadeInTime = -1.0f;
    mbHeadingLocked = false;
    mbEnableHangDownTest = false;
    aux.integer(mAnimId);
    aux.boolean(mLooping);
    aux.real(mSpeed);
    aux.real(mFadeInTime);
    aux.boolean(mbHeadingLocked);
    aux.boolean(mbEnableHangDownTest);
}

void ClActionPlayAnim::enter(ClStateMachine* pContext)
{
    ClActionShared::playHeadingLocked<ClActionPlayAnimInstanceData>(pContext);
}

void ClActionPlayAnim::tick(ClStateMachine* pContext, float dT)
{
    ClActionShared::dampen(pContext, dT);
}

void ClActionPlayAnim::tickCollision(ClStateMachine* pContext, float dT)
{
    const auto* d = ClActionShared::data<ClActionPlayAnimInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    if (d->mbEnableHangDownTest)
    {
        if (c->mbHangDown)
        {
            // Done before collide, so that this tick's collision starts with the old flags dropped
            // and the probe bit set. The OR keeps the other enable bits: 3 becomes 19.
            c->mPerceptions.clearCollisionFlags();
            c->mPerceptions.mEnableFlags |= scHangDownProbes;
        }
        else
        {
            c->mPerceptions.mEnableFlags &= ~scHangDownProbes;
        }
    }
    ClActionShared::collide(pContext, dT);
}

void ClActionPlayAnim::exit(ClStateMachine* pContext, int)
{
    const auto* d = ClActionShared::data<ClActionPlayAnimInstanceData>(pContext);
    // Without the test this state never drove the bit or mbHangDown, so it must not reset them
    // either.
    if (d && d->mbEnableHangDownTest)
    {
        ClCharacterObj* c = pContext->mpCharacterObj;
        c->mPerceptions.mEnableFlags &= ~scHangDownProbes;
        c->mbHangDown = false;
    }
}
