#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

// Lets music the pause menu stopped play while a menu has the focus, and
// pauses it again when the focus leaves; music that was not paused is left alone.
class ClPauseMusicAction : public ClHudAction
{
public:
    static constexpr int scMusicCategory = 100;

    enum EPauseState
    {
        STATE_INACTIVE = 0,
        STATE_ACTIVE = 1
    };
    struct ClMask
    {
        int mMask;
        bool mPause;
        ClMask* mpNext;
    };

    // The mask is returned unchanged.
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"pausemusic"};

    // Appended; nothing without memory.
    void addMask(unsigned int mask, bool pause);
    EPauseState getState() const { return mState; }

private:
    ClMask* mpHead = nullptr;
    EPauseState mState = STATE_INACTIVE;
};
