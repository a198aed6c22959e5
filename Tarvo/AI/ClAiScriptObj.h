#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzMath/ClVector3d.h"

class ClAIObj;
class ClCharacterObj;

// The script side of one AI character: it passes the AI's events to the
// level script and the script's requests (a behavior, a script position, the
// targeting type) back to the character's AI.
class ClAiScriptObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    // The targeting types a script may set: TARGETING_NONE (-1) to 7.
    static constexpr int scMinTargetingType = -1;
    static constexpr int scMaxTargetingType = 7;

    ClAiScriptObj();

    // "OnAiTick", then the requested behavior's inputs until the behavior
    // machine follows, then the script position's rings.
    void tick(float dT);
    void handleAiEvent(const char* event);
    void handleAiEvent(const char* event, float fParam);
    void handleAiEvent(const char* event, const ClVector3d& vParam, float fParam);

    static void registerScriptMethods();

    void sauAttach();
    void sauSpriteFlyAway();
    void sauGetBehavior();
    void sauSetBehavior();
    void sauGetNearestPossibleThreat();
    void sauCalcDistanceBetweenBoundingVolumes();
    void sauCalcDistanceBetweenLocationPoints();
    void sauGetVisionRange();
    void sauGetObjective();
    void sauGetTether();
    void sauGetCloseTetherDist();
    void sauGetFarTetherDist();
    void sauGetHealth();
    void sauGetDistanceToNearestHealth();
    void sauHasObjective();
    void sauIsTethered();
    void sauIsAlerted();
    void sauGetDistanceToCoverLocation();
    void sauIsGroupMember();
    void sauIgnoreMaxAttackers();
    void sauSetScriptPos();
    void sauGetExtremeFollowRange();
    void sauSetTargetingType();
    void sauGetTargetingType();
    void sauGiveAiHint();
    void sauGetTarget();
    void sauReact();
    void sauIsOnFire();
    void sauGetNearestCorpse();
    void sauSendAreaEvent();
    void sauGetBestFleeLocation();
    void sauIsAirborne();

    ClCharacterObj* mpOwner;
    int mBehavior;
    ClVector3d mScriptPos;
    float mCloseScriptPosDist;
    float mFarScriptPosDist;

private:
    // The owner's AI controller, or null.
    ClAIObj* ownerAI() const;
};
