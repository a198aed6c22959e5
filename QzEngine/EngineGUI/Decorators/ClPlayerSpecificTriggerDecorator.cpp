/*
 * Feeds one human player's control states straight into the trigger decorator. Activation
 * registers two listeners that both end in onUpdate, which filters by focus and player before it
 * triggers; deactivate and destruct remove them.
 */
#include "QzEngine/EngineGUI/Decorators/ClPlayerSpecificTriggerDecorator.h"

#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"

const ClHashedString ClPlayerSpecificTriggerDecorator::scType("playerspecifictrigger");

void ClPlayerSpecificTriggerDecorator::activate()
{
    ClTriggerDecorator::activate();
    QzControllerManagement::addActiveControllerListener(mActiveListener);
    QzControllerManagement::addInactiveControllerListener(mInactiveListener);
}

void ClPlayerSpecificTriggerDecorator::deactivate()
{
    ClTriggerDecorator::deactivate();
    stopListening();
}

void ClPlayerSpecificTriggerDecorator::destruct()
{
    ClTriggerDecorator::destruct();
    stopListening();
}

void ClPlayerSpecificTriggerDecorator::stopListening()
{
    QzControllerManagement::removeActiveControllerListener(mActiveListener);
    QzControllerManagement::removeInactiveControllerListener(mInactiveListener);
}

void ClPlayerSpecificTriggerDecorator::onUpdate(const ClControlState& state)
{
    // Without focus the player counts as null, so the test below covers both a missing focus and a
    // state without a player.
    const ClPlayer* player = mFocused ? state.getPlayer() : nullptr;
    if (player && player->getIndex() == mPlayer && player->isHuman())
    {
        trigger(buildMask(state));
    }
}
