#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

// What a level script asks a character to do: where, for how long or how
// often, and which objective comes next.
class ClObjectiveObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    enum OBJECTIVE_TYPE
    {
        OBJECTIVE_NONE = -1,
        OBJECTIVE_WALK_TO = 0,
        OBJECTIVE_RUN_TO = 1,
        OBJECTIVE_SIDESTEP = 2,
        OBJECTIVE_WAIT = 3,
        OBJECTIVE_CROUCH = 4,
        OBJECTIVE_TAUNT = 5,
        OBJECTIVE_JUMP = 6,
        OBJECTIVE_SHOOT = 7,
        OBJECTIVE_SHOOT_THIS = 8,
        OBJECTIVE_ATTACK = 9,
        OBJECTIVE_ATTACK_THIS = 10,
        OBJECTIVE_CHARGE = 11,
        OBJECTIVE_SLEEP = 12,
        OBJECTIVE_ALARM = 13,
        OBJECTIVE_BLOCK = 14,
        OBJECTIVE_SALUTE = 15,
        OBJECTIVE_SPRITE_FLY_TO = 16,
        OBJECTIVE_MAX = 17,
    };

    ClObjectiveObj();

    // The native object of mpObj, or null.
    ClScriptObj* getObj() const;
    // Where the objective leads: its object, else itself.
    const ClScriptObj* getDest() const;
    // Back to the identity placement.
    void reset() override;

    void sauInit();
    void sauSetNext();
    void sauSetDuration();
    void sauSetDirection();
    void sauSetObj();
    void sauSetNumTimes();
    void sauSetUseNavMesh();
    void sauSetFollowTerrain();
    void sauSetAttackType();
    void sauSetMotionType();
    // Gives the objective to a character, or to a spawner's script to hand out.
    void sauAttach();
    static void registerScriptMethods();

    int mType = OBJECTIVE_NONE;
    // The next objective of a chain; a chain may lead back to its start.
    ClObjectiveObj* mpNextObjective = nullptr;
    // Seconds; 0 is no time limit.
    float mTime = 0.0f;
    int mDir = 0;
    // The script header of a target or destination object.
    ClObjHeader* mpObj = nullptr;
    // 0 is no count limit.
    int mNumTimes = 0;
    bool mUseNavMesh = false;
    // A sprite's AI position follows the ground.
    bool mFollowTerrain = true;
    // Until a script sets them: the first attack and calm motion.
    int mAttackType = 0;
    // How a sprite goes there: 0 calm, 1 agitated, 2 fleeing.
    int mMotionType = 0;
};
