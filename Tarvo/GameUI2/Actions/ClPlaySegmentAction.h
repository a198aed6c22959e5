#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"
#include "Tarvo/GameUI2/Actions/ClSoundMask.h"

// Plays a voice or music sample at most once at a time: the first
// non-looping entry its mask meets.
class ClPlaySegmentAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"playsegment"};

    void addSoundMask(int mask, const ClHashedString& sound) { QzAddSoundMask(mpHead, mask, sound); }
    int getCueHandle() const { return mCueHandle; }

private:
    ClSoundMask* mpHead = nullptr;
    int mCueHandle = 0;
};
