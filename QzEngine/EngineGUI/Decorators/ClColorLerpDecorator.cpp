/*
 * Fades from one colour to another in machine time, handing each step to the colourable object.
 */
#include "QzEngine/EngineGUI/Decorators/ClColorLerpDecorator.h"

#include <algorithm>

const ClHashedString ClColorLerpDecorator::scType("colorlerp");

void ClColorLerpDecorator::tick(float machineDt, float gameDt)
{
    // Once the time is up the colour is no longer set, so later changes by others stay.
    if (mTimer < mChangeTime && mChangeTime > 0.0f)
    {
        mTimer += machineDt;
        // Clamping makes the last step land on the end colour even when the tick overshoots.
        const float t = std::clamp(mTimer / mChangeTime, 0.0f, 1.0f);
        ClColor colour;
        for (int i = 0; i < 4; ++i)
        {
            const float start = float(mStartColor.maRgba[i]);
            colour.maRgba[i] = uint8_t(int(start + t * (float(mEndColor.maRgba[i]) - start)));
        }
        if (mpColorable)
        {
            mpColorable->setColor(colour);
        }
    }
    ClDecorator::tick(machineDt, gameDt);
}
