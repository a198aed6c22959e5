#pragma once
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"

// A pop-up's open/read/close state and the machine-time clock of that state.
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
        WIDGET_GOING_OUT = 5,
    };

    explicit ClTimedStateDecorator(InHudElement* wrapped = nullptr) : ClDecorator(wrapped) {}
    ClHashedString getElementType() const override { return scType; }
    // The clock runs only up to the total.
    void tick(float machineDt, float gameDt) override;

    // Clears the clock.
    void setState(eWidgetState state, float totalTime);
    eWidgetState getState() const { return mState; }
    void setTotalTime(float totalTime);
    void resetCurTime() { mCurTime = 0.0f; }
    // 0 while the total is not positive, so a state without a time never ends by itself.
    float getTimeRatio() const;
    bool isOpening() const { return mState == WIDGET_COMING_IN_PREP || mState == WIDGET_COMING_IN; }
    bool isReadable() const { return mState == WIDGET_BEING_READ; }
    bool canClose() const { return mState == WIDGET_BEING_READ; }
    bool isClosing() const { return mState == WIDGET_GOING_OUT_PREP || mState == WIDGET_GOING_OUT; }

    static ClTimedStateDecorator* findInstance(InHudElement* element)
    {
        return QzFindElement<ClTimedStateDecorator>(element);
    }
    static inline const ClHashedString scType{"timedstate"};

private:
    eWidgetState mState = WIDGET_HIDING;
    float mCurTime = 0.0f;
    float mTotalTime = 0.0f;
};
