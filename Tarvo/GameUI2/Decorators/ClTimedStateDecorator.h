#pragma once
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"

// A show-and-hide phase and the machine time spent in it, for widgets that
// come in, stay readable and go out again. It only counts: its owner reads the
// ratio and decides when a phase is over.
class ClTimedStateDecorator : public ClDecorator
{
public:
    enum eWidgetState
    {
        WIDGET_HIDING = 0,
        WIDGET_COMING_IN_PREP = 1,
        WIDGET_COMING_IN = 2,
        WIDGET_BEING_READ = 3,
        WIDGET_GOING_OUT_PREP = 4,
        WIDGET_GOING_OUT = 5
    };

    explicit ClTimedStateDecorator(InHudElement* wrapped = nullptr) : ClDecorator(wrapped) {}

    // Machine time, so phases run while the game clock is frozen.
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }

    void setState(eWidgetState state, float total)
    {
        mWidgetState = state;
        setTotalTime(total);
    }
    void setTotalTime(float total)
    {
        mTotalTime = total;
        resetCurTime();
    }
    void resetCurTime() { mCurTime = 0.0f; }
    eWidgetState getState() const { return mWidgetState; }
    float getCurTime() const { return mCurTime; }
    // 0 for a phase of no length.
    float getTimeRatio() const { return mTotalTime > 0.0f ? mCurTime / mTotalTime : 0.0f; }
    bool isOpening() const { return mWidgetState == WIDGET_COMING_IN_PREP || mWidgetState == WIDGET_COMING_IN; }
    bool isReadable() const { return mWidgetState == WIDGET_BEING_READ; }
    bool canClose() const { return mWidgetState == WIDGET_BEING_READ; }
    bool isClosing() const { return mWidgetState > WIDGET_BEING_READ; }

    static ClTimedStateDecorator* findInstance(InHudElement* element)
    {
        return QzFindElement<ClTimedStateDecorator>(element);
    }
    static inline const ClHashedString scType{"timedstate"};

private:
    eWidgetState mWidgetState = WIDGET_HIDING;
    float mCurTime = 0.0f;
    float mTotalTime = 0.0f;
};
