#pragma once
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"

class ClCamComponentStack;

// The sprite character a human plays in its own chapter: a player character
// with a scurry (a fast run from a run, on a meter), nettle walls it runs up
// and wires above it it jumps to, and a jump kept for the wires while walking.
class ClNettlewispObj : public ClPlayerObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr uint32_t scNettleWallMask = 0x400000;
    static constexpr uint32_t scHorizontalWireMask = 0x800000;
    static constexpr float scWallRunUpTime = 0.2f;
    static constexpr float scWallAngle = 0.7853982f;
    static constexpr float scWireReach = 8.0f;
    static constexpr int scHitPoints = 75;

    ClNettlewispObj();

    static void registerScriptMethods();
    // The scurry's camera, shared by every sprite character, built from
    // "Scurry Cam" on each activation.
    static ClCamComponentStack& getScurryCamera();

    void activate() override;
    void deactivate() override;
    // Both leave the scurry camera.
    void possess(bool pureRudiCharacter) override;
    using ClPlayerObj::struck;
    STRUCK_RESULT struck(ClAttributeObj* pAttacker, const ClAttributeObj* pImplement, int damage,
                         const ClAttackRecord* pAttackRecord, int attackMask, int metaAttackMask, bool posAndDirValid,
                         const ClVector3d& struckPos, const ClVector3d& struckDir) override;
    void tickAction(float deltaSec) override;
    bool checkForJump(bool walking) override;
    bool checkForLadder() override;
    // Nothing is saved; a load gives it its full 75 hit points.
    void saveState() override {}
    void loadState() override;

    void updateScurry(float deltaSec);
    // On the game camera from a scurry-up until it ends, a cinematic plays or the scurry ends.
    void updateScurryCamera();
    bool checkForNettleWall();
    bool checkForHorizontalWire();

    // Script: max, standing and moving recharge, burn, threshold; fills the meter.
    void sauSetScurryParams();
    // The player's own, leaving "/Player/Character" as it was.
    void sauSetPlayerType();

    float mScurryMax = 0.0f;
    float mScurryRechargeRateStanding = 0.0f;
    float mScurryRechargeRateMoving = 0.0f;
    float mScurryBurnRate = 0.0f;
    float mScurryActivationThreshold = 0.0f;
    float mScurryPower = 0.0f;
    float mScurryRunTime = 0.0f;
    bool mbScurrying = false;
};
