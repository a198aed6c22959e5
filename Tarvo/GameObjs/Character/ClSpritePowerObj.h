#pragma once
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"

class ClPlayerObj;
class ClSpritePowerRecord;

// A used sprite's visible side: it plays its power's short animation on the
// player, rides with a dash, flies at enemies and bursts as a whirlwind, or
// flies off (or to a homing beacon) as a distraction; the player may steer
// whirlwind and distract sprites. Listeners and beacons are reset per level.
class ClSpritePowerObj : public ClSpriteObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr int scMaxHomingBeacons = 8;

    ClSpritePowerObj();

    static void resetStatics();
    // Told when a sprite comes under a player's control; resetStatics forgets them.
    static void addSpriteControlListener(ClListener<void>& listener);
    static void notifySpriteControl();
    // Up to scMaxHomingBeacons points distract sprites head for; more are ignored.
    static void addHomingBeacon(ClVector3d& position);
    static int getHomingBeaconCount();
    static const ClVector3d& getHomingBeacon(int index);
    static void registerScriptMethods();

    bool handleMessage(const ClMsg* msg) override;
    void activate() override;
    void deactivate() override;
    void die() override;
    // Nothing until a player is associated: the tick follows the player's sector.
    void tickAction(float dT) override;
    // A released sprite keeps the conviction its power gave it.
    void selectMotionConviction(float) override {}
    void doMotion(float dT) override;
    void setAiDestination(float dT) override;
    void setVisDestination(float dT) override;

    // Binds the sprite to the player and sets it up for its power; null does nothing.
    virtual void associateWithPlayer(ClPlayerObj* player);
    // From animation control back to flight, at the body's place and heading.
    virtual void syncParametricsToAnims();
    // The direction of the player's stick and camera headings.
    virtual ClVector3d getPlayerControlDir();

    void managePower(float dT);
    // Along the heading from the position: the nearest in a 1 degree wedge,
    // else the one best lined up within the targeting angle, else straight on.
    void WhirlwindAcquireTarget(const ClVector3d& position, float heading);
    // The nearest within the targeting range after a burst; null when none.
    void WhirlwindAcquireTarget(const ClVector3d& position);
    // The nearest beacon within 50.0 and 45 degrees of the heading.
    bool AcquireHomingBeaconTarget(const ClVector3d& position, float heading, float& beaconHeading) const;
    int getNumWhirlwindDetonations() const;
    int getPower() const;
    const ClSpritePowerRecord* getSpritePowerRecord() const;

    int mSpritePowerInvocationHandle = -1;
    ClPlayerObj* mpPlayerToFollow = nullptr;
    ClAttributeObj* mpWhirlwindTarget = nullptr;
    int mWhirlwindDetonationCount = 0;
    bool mbInvoked = false;
    float mTimeRemaining = 0.0f;
    float mInitialTimeRemaining = 0.0f;
    float mTimeToLive = 0.0f;
    bool mbManagePowerFirstTime = true;
    bool mbUnderPlayerControl = false;
    bool mbUnderAnimControl = false;
    bool mTrackingHomingBeacon = false;

private:
    // The animation last started on the body.
    int mSubObjAnim = 0;

    void playSubObjAnim(int anim);
    void setSubObjLocalMatrix(const ClMatrix& local);
    void burst(bool collided);
    void flyAwayFrom(const ClVector3d& destination, float timer);
};
