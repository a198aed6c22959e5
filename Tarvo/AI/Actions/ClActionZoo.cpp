/*
 * Steps a character through its figure's animations in place, for viewing them one by one. Entry
 * plays the current or next animation, locks the heading, saves the character's matrix and turns
 * on a high-resolution head where there is one. A tick with a non-zero direction picks another
 * animation and puts the character back at the saved matrix; exit restores it once more and turns
 * the head off.
 */
#include "Tarvo/AI/Actions/ClActionZoo.h"

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"

namespace
{
// A character other than a player's whose figure has a high-resolution head.
ClRuvoActor* highResHeadActor(ClCharacterObj* c)
{
    ClRuvoActor* actor = c->isKindOf(&ClPlayerObj::msRTTI) ? nullptr : c->getRuvoActor();
    return actor && actor->hasHighResHead() ? actor : nullptr;
}
} // namespace

void ClActionZoo::playNewAnim(ClStateMachine* pContext, int direction)
{
    auto* d = ClActionShared::data<ClActionZooInstanceData>(pContext);
    ClCharacterObj* c = d ? pContext->mpCharacterObj : nullptr;
    ClRuvoActor* actor = c ? c->getRuvoActor() : nullptr;
    if (!actor || !actor->hasFigure())
    {
        return;
    }
    // Direction 0 means keep the current id, but the search still needs a step to get past an id
    // the figure lacks.
    const int step = direction != 0 ? direction : 1;
    const auto wrap = [](int id) { return id > scLastAnimId ? 0 : (id < 0 ? scLastAnimId : id); };
    // Not wrapped yet: from 0 with direction -1 this is -1, and if that names no animation the
    // loop goes to -2, which wraps to scLastAnimId.
    int id = d->mAnimId + direction;
    // One cycle through every id at most: a figure without any plays nothing.
    int tried = 0;
    while (!actor->animExists(id) && tried++ <= scLastAnimId)
    {
        id = wrap(id + step);
    }
    // Asked again because the loop also ends when its count runs out.
    if (!actor->animExists(id))
    {
        ClDevConsole::printf("ActionZoo: {yWARNING}: the figure has no animation from 0 to %d\n", scLastAnimId);
        return;
    }
    // Stored only once found, so a failed search keeps the old id.
    d->mAnimId = id;
    ClActionShared::play(c, id, 0, 1.0f, true);
}

void ClActionZoo::enter(ClStateMachine* pContext)
{
    auto* d = ClActionShared::data<ClActionZooInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    playNewAnim(pContext, ClActionUtils::getZooAnimDirection());
    c->mLocation.mbHeadingLocked = true;
    // Saved after the lock and used by tick and exit, so it has to be set before either runs.
    d->mSaveMatrix = c->mLocation.mMatrix;
    if (ClRuvoActor* actor = highResHeadActor(c))
    {
        actor->activateHighResHead(true);
    }
}

void ClActionZoo::tick(ClStateMachine* pContext, float dT)
{
    ClActionShared::dampen(pContext, dT);
    const int direction = ClActionUtils::getZooAnimDirection();
    auto* d = ClActionShared::data<ClActionZooInstanceData>(pContext);
    if (d && direction != 0)
    {
        playNewAnim(pContext, direction);
        // Undoes any drift, so each animation picked starts from the same spot.
        pContext->mpCharacterObj->setMatrix(d->mSaveMatrix);
    }
}

void ClActionZoo::tickCollision(ClStateMachine* pContext, float dT)
{
    ClActionShared::collide(pContext, dT);
}

void ClActionZoo::exit(ClStateMachine* pContext, int)
{
    auto* d = ClActionShared::data<ClActionZooInstanceData>(pContext);
    if (!d)
    {
        return;
    }
    ClCharacterObj* c = pContext->mpCharacterObj;
    c->setMatrix(d->mSaveMatrix);
    // The same test as on entry, so a player's head is left alone both times.
    if (ClRuvoActor* actor = highResHeadActor(c))
    {
        actor->activateHighResHead(false);
    }
}
