/*
 * Declares an action that owns the head of a sound list; an empty list makes trigger() a plain
 * pass-through.
 */
#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"
#include "Tarvo/GameUI2/Actions/ClSoundMask.h"

// Requests a UI sound for each entry its mask meets; sounds never consume input.
class ClPlaySoundAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"playsound"};

    // The downcast relies on getAction() returning only an action of the type asked for; a null
    // action gives null.
    static ClPlaySoundAction* findInstance(ClHudAction* action)
    {
        return action ? static_cast<ClPlaySoundAction*>(action->getAction(scType)) : nullptr;
    }

    void addSoundMask(int mask, const ClHashedString& sound) { QzAddSoundMask(mpHead, mask, sound); }
    const ClSoundMask* getSoundMasks() const { return mpHead; }

private:
    ClSoundMask* mpHead = nullptr;
};
