#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMath/ClColor.h"

class ClColorModulationDecorator;
class ClImageWidget;
class ClLeafDecorator;
class ClRotatedImageWidget;

// A clock face whose hand sweeps once round as a time span passes (machine
// time, or set by its owner), blinking yellow then red towards the end and
// reporting when the span has run out; it then starts a new sweep.
class ClStopWatchWidget : public ClWidget
{
public:
    ClStopWatchWidget();
    void activate() override;
    void draw() const override {}
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }
    static ClStopWatchWidget* findInstance(InHudElement* element) { return QzFindElement<ClStopWatchWidget>(element); }
    static inline const ClHashedString scType{"stopwatch"};

    void setTotalTime(float seconds) { mTotalTime = seconds; }
    void setCurTime(float seconds) { mCurTime = seconds; }
    bool hasExpired() const { return mExpired; }
    void setExternalUpdate(bool external) { mbExternalUpdate = external; }
    void freeze(bool frozen) { mbFrozen = frozen; }
    void resetTimer();
    // Tints and blinks the warning with a clock all watches share.
    void flash(ClColor colour, float dt);
    // The shared blink clock back to 0 (a new run).
    static void resetFlashClock();

    ClRotatedImageWidget* mpHand = nullptr;
    ClLeafDecorator* mpLeaves = nullptr;
    ClColorModulationDecorator* mpColorModWatch = nullptr;
    ClColorModulationDecorator* mpColorModHand = nullptr;
    ClImageWidget* mpTint = nullptr;
    float mCurTime = 0.0f;
    float mTotalTime = 1035.0f;
    bool mExpired = false;
    bool mResetOnActivate = false;
    bool mbExternalUpdate = false;
    bool mbFrozen = false;

    static const ClColor scRed;
    static const ClColor scYellow;
    static const ClColor scWhite;
};
