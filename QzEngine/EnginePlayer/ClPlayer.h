#pragma once
#include <cstdint>

#include "QzEngine/EngineHID/ClControlState.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMath/ClVector3d.h"

class ClInputController;
class InCharacter;
class InProfile;

// A player: the controller, character and profile one person brings. Unbound
// slots hold the class's dummies, so none of the three is ever null.
class ClPlayer
{
public:
    explicit ClPlayer(uint8_t index);
    ClPlayer(const ClPlayer&) = delete;
    ClPlayer& operator=(const ClPlayer&) = delete;

    uint8_t getIndex() const { return mIndex; }
    bool isHuman() const { return mHuman; }
    ClInputController& getController() const { return *mpController; }
    InCharacter& getCharacter() const { return *mpCharacter; }
    InProfile& getProfile() const { return *mpProfile; }
    uint32_t getStorageHandle() const { return mStorageHandle; }
    void setStorageHandle(uint32_t handle) { mStorageHandle = handle; }

    // Human, with a playable character on a connected controller.
    bool isActive() const;
    bool checkActive(bool human, const InCharacter& character, const ClInputController& controller) const;
    bool checkActivate(bool human, const InCharacter& character, const ClInputController& controller) const;
    bool checkDeactivate(bool human, const InCharacter& character, const ClInputController& controller) const;

    void setHuman(bool human);
    // Null binds the dummy. A character of the same id, a profile of the same
    // index or a controller of the same port keeps the one bound.
    void setCharacter(InCharacter* character);
    void setProfile(InProfile* profile);
    void setController(ClInputController* controller);

    void onControlUpdate(const ClControlState& state);

    // The bound character's position when it is playable.
    bool getCharacterPosition(ClVector3d& position) const;

    static ClInputController& getDummyController();
    static InCharacter& getDummyCharacter();
    static InProfile& getDummyProfile();

private:
    ClInputController* mpController;
    InCharacter* mpCharacter;
    InProfile* mpProfile;
    uint32_t mStorageHandle = 0;
    ClMethodListener<ClControlState, ClPlayer> mStateListener;
    uint8_t mIndex;
    bool mHuman = false;
};
