#pragma once

#include "QzEngine/Game/Services/ClService.h"
#include "QzMath/ClVector3d.h"

class ClScriptObj;

// Spins its owner about an axis, easing in and out over half a second, until
// a time, a number of turns or a stop ends it with "DoneRotate".
class ClRotatorService : public ClTimerService
{
public:
    static constexpr int scType = 4;

    enum ROTATE_STATUS
    {
        STOPPED = 0,
        EASE_IN = 1,
        EASE_OUT = 2,
        RUNNING = 3
    };

    ClRotatorService() : ClRotatorService(scType) {}

    // After the creator filled the fields.
    void initializeAfterDataSetup();
    void process(float dt) override;
    // Done, and the script owner told the angle.
    void sendDoneMessage();

    bool mTimedRotate;
    bool mDoEaseInOut;
    int mNumLoops;
    float mRotateTime;
    // Degrees a second; for the pendulum, seconds a half swing.
    float mRotateSpeed;
    float mCurDegrees;
    ClVector3d mOffsetInDeg;
    ClVector3d mAxis;
    ClScriptObj* mpScriptOwner;
    float mTMult;
    ROTATE_STATUS mStatus;

protected:
    explicit ClRotatorService(int type);
    ~ClRotatorService() = default;

    // The speed factor from the status; false once the status stopped it.
    bool updateStatus(float dt);
    // The owner's rotation: the base rotation, then the angle about the axis.
    void applyOrientation();
};
