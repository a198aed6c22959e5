#pragma once
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"

// A trigger decorator that listens to one player's controller itself, without
// the focus stack: two of them serve two players at once.
class ClPlayerSpecificTriggerDecorator : public ClTriggerDecorator
{
public:
    explicit ClPlayerSpecificTriggerDecorator(InHudElement* wrapped = nullptr) : ClTriggerDecorator(wrapped) {}

    // Listening while active.
    void activate() override;
    void deactivate() override;
    void destruct() override;
    ClHashedString getElementType() const override { return scType; }

    void setPlayer(unsigned int player) { mPlayer = player; }
    void setFocused(bool focused) { mFocused = focused; }
    // While focused, the human player's controls become a trigger.
    void onUpdate(const ClControlState& state);

    static ClPlayerSpecificTriggerDecorator* findInstance(InHudElement* element)
    {
        return QzFindElement<ClPlayerSpecificTriggerDecorator>(element);
    }
    static const ClHashedString scType;

private:
    void stopListening();

    ClMethodListener<ClControlState, ClPlayerSpecificTriggerDecorator> mActiveListener{
        this, &ClPlayerSpecificTriggerDecorator::onUpdate};
    ClMethodListener<ClControlState, ClPlayerSpecificTriggerDecorator> mInactiveListener{
        this, &ClPlayerSpecificTriggerDecorator::onUpdate};
    unsigned int mPlayer = 0;
    bool mFocused = false;
};
