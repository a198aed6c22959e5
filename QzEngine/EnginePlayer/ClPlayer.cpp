/*
 * Binds one controller, character and profile together and passes the controller's control updates
 * to the character. The bindings start on shared dummies, so the methods here dereference them
 * without a null test. Changing the controller moves the state listener with it, and updates reach
 * whichever character is bound when they arrive. Being active is not stored: it is worked out from
 * the current bindings on each call.
 */
#include "QzEngine/EnginePlayer/ClPlayer.h"

#include "QzEngine/EngineCharacter/InCharacter.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzMachine/MachineProfile/Impl/ClDummyProfile.h"

namespace
{
const ClVector3d scNullVector(0.0f, 0.0f, 0.0f);

ClMatrix makeIdentity()
{
    ClMatrix m;
    m.loadIdentity();
    return m;
}
const ClMatrix scIdentity = makeIdentity();

// Since this character is not playable, a player bound to it is never active and reports no
// position. The getters return references, so they need the file's static vector and matrix to
// refer to.
class ClDummyCharacter final : public InCharacter
{
public:
    bool isPlayable() const override { return false; }
    uint32_t getId() const override { return 0; }
    const ClVector3d& getPosition() const override { return scNullVector; }
    const ClVector3d& getRotation() const override { return scNullVector; }
    const ClVector3d& getVelocity() const override { return scNullVector; }
    const ClMatrix& getMatrix() const override { return scIdentity; }
    void updateInputs(const ClControlState&) override {}
};

// Never initialized: no device, never connected, never ticked.
ClInputController sDummyController(0xFFFFFFFFu);
ClDummyCharacter sDummyCharacter;
ClDummyProfile sDummyProfile;
} // namespace

ClInputController& ClPlayer::getDummyController()
{
    return sDummyController;
}

InCharacter& ClPlayer::getDummyCharacter()
{
    return sDummyCharacter;
}

InProfile& ClPlayer::getDummyProfile()
{
    return sDummyProfile;
}

ClPlayer::ClPlayer(uint8_t index)
    : mpController(&sDummyController), mpCharacter(&sDummyCharacter), mpProfile(&sDummyProfile),
      mStateListener(this, &ClPlayer::onControlUpdate), mIndex(index)
{
}

bool ClPlayer::checkActive(bool human, const InCharacter& character, const ClInputController& controller) const
{
    return human && character.isPlayable() && controller.isConnected();
}

bool ClPlayer::isActive() const
{
    return checkActive(mHuman, *mpCharacter, *mpController);
}

bool ClPlayer::checkActivate(bool human, const InCharacter& character, const ClInputController& controller) const
{
    // True only for a change from inactive to active: a human with a playable character on a
    // connected controller gives true for an inactive player, but false for one already active.
    return !isActive() && checkActive(human, character, controller);
}

bool ClPlayer::checkDeactivate(bool human, const InCharacter& character, const ClInputController& controller) const
{
    return isActive() && !checkActive(human, character, controller);
}

void ClPlayer::setHuman(bool human)
{
    if (human != mHuman)
    {
        mHuman = human;
    }
}

void ClPlayer::setCharacter(InCharacter* character)
{
    InCharacter& next = character ? *character : sDummyCharacter;
    // Identity is the id, not the address. The dummy answers 0, so a character needs a nonzero id
    // to replace it.
    if (next.getId() != mpCharacter->getId())
    {
        mpCharacter = &next;
    }
}

void ClPlayer::setProfile(InProfile* profile)
{
    InProfile& next = profile ? *profile : sDummyProfile;
    // Only the low 8 bits are compared, so indices 0 and 256 would count as the same profile.
    if (uint8_t(next.getIndex()) != uint8_t(mpProfile->getIndex()))
    {
        mpProfile = &next;
    }
}

void ClPlayer::setController(ClInputController* controller)
{
    ClInputController& next = controller ? *controller : sDummyController;
    if (next.getPort() == mpController->getPort())
    {
        return;
    }
    // The listener must leave the old controller before the pointer moves, or that controller
    // would keep feeding this player. The constructor binds the dummy without adding the listener,
    // so the first change removes one that was never added.
    mpController->removeControlListener(mStateListener);
    mpController = &next;
    mpController->addControlListener(mStateListener);
}

void ClPlayer::onControlUpdate(const ClControlState& state)
{
    mpCharacter->updateInputs(state);
}

bool ClPlayer::getCharacterPosition(ClVector3d& position) const
{
    // On false the caller's vector is left as it was.
    if (!mpCharacter->isPlayable())
    {
        return false;
    }
    position = mpCharacter->getPosition();
    return true;
}
