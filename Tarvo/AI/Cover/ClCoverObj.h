#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

// A spot a level designer placed that gives cover against a threat coming
// from within `mAngle` of its first world-matrix row, up to `mRange` away.
class ClCoverObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    enum COVER_TYPE
    {
        CT_NONE = -1,
        CT_CROUCH = 0,
        CT_STEP_LEFT = 1,
        CT_STEP_RIGHT = 2,
    };

    ClCoverObj();

    // Active markers are exactly those on the cover manager's list.
    void activate() override;
    void deactivate() override;

    // The angle in degrees, the whole opening.
    void init(int type, float range, float angle);
    // (int type, float range, float angle)
    void sauInit();
    static void registerScriptMethods();

    COVER_TYPE mType;
    float mRange;
    float mAngle;
    float mCosHalfAngle;
    bool mbIsInActiveCoverObjList;
    ClCoverObj* mpNextActiveCoverObj;
};
