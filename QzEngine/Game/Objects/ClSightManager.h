#pragma once

#include "QzMath/ClVector3d.h"

// Decides each frame how creatures seen only with the sight show: not at all,
// through a cone around the viewer, or fully; and fades each such object's
// alpha toward the target its position gives.
class ClSightManager
{
public:
    // Requested modes.
    enum eState
    {
        eUnseen = 0,
        eCone = 1,
        eSeen = 2,
        // Decided by the current character's sight level.
        eByCharacter = 3
    };

    struct QzObjectState
    {
        bool mbInitialized;
    };
    struct QzObjectStateParams
    {
        float mInputCurrentAlpha;
        float mOutputTargetAlpha;
    };

    static void setState(int state, bool reset);
    static void setUsingStone(bool using_);
    static bool isUsingStone();
    static void setCone(const ClVector3d& apex, float heading);
    // The step is not used.
    static void tick(float dt);
    static void updateObjectState(const ClVector3d& position, QzObjectState& state, QzObjectStateParams& params);
    static float getTargetAlpha(const ClVector3d& position);
    // One fade step a call toward the target.
    static float adjustAlpha(float current, float target);

    static int getInternalState();
    // The mode asked for (setState), before the tick decides.
    static int getState();
    // Host: back to the start state.
    static void hostReset();
};

// t = (x - x0) / (x1 - x0): a below 0, b above 1, the blend between.
float lerpFloat(float a, float b, float x, float x0, float x1);
// The heading of a direction (x, y), within (-pi, pi).
float QzCalcHeading(float x, float y);
void QzClampHeading(float& heading);
