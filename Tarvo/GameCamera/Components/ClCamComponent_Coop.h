#pragma once
#include <cstdint>

#include "Tarvo/GameCamera/ClCamComponent.h"

class ClCharacterObj;

// Frames two players sharing one screen: looks at their centroid from a fixed
// side, distance, height, tilt and heading, narrows the view a little while
// they stand close on screen, holds back a player walking out of the picture
// and teleports one that stayed out of it too long next to the other.
class ClCamComponent_Coop : public ClCamComponent
{
public:
    // Checks in a row completely off-screen after which a player is teleported.
    static constexpr unsigned int scTeleportChecks = 30;

    ClCamComponent_Coop(SYMBOL name, ClCamComponentStack* owner);

    void onInitialize() override;
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    void buildFromRecord(const ClCameraRecord*) override {}

    // Field of view, tilt, max tilt, max pan, height above the centroid, tilt
    // speed, pan speed, speed, distance from the centroid, minimum distance,
    // zoom speed; then the players are taken.
    virtual void setup(float fov, float tilt, float maxTilt, float maxPan, float height, float tiltSpeed,
                       float panSpeed, float speed, float distance, float minDistance, float zoomSpeed);
    // The camera stands on the side of `direction` (horizontal) from the centroid.
    virtual void generatePushOutVector(ClVector3d unused, ClVector3d direction);
    virtual void doMovementLimit(ClVector3d centroid, ClVector3d unused1, ClVector3d unused2);
    virtual void reset();
    // A null character is on screen; one without a draw attribute is not. A
    // box completely outside the view counts the player's check.
    virtual bool isSubjectOffscreen(ClCharacterObj* character);
    // To the other player (player one) or to player one (anyone else).
    virtual bool teleportSubject(ClCharacterObj* character);

    void updateSubjectCount();
    ClVector3d getSubjectCentroid();
    ClVector3d calculateNewPosition(ClVector3d centroid) const;
    void tickPanTiltZoom(float dt, ClVector3d position, ClVector3d centroid, float distance);
    void tickCameraZoom();

    // The on-screen distance at which the zoom last reacted, shared by all.
    static float lastFrameDist;

    ClVector3d mPushOutVector = ClVector3d(0.0f, -1.0f, 0.0f);
    ClCharacterObj* mPlayerOne = nullptr;
    ClCharacterObj* mPlayerTwo = nullptr;
    float mfFoV = 0.0f;
    float mfOriginalFoV = 0.0f;
    float mfMaxTilt = 0.0f;
    float mfCurrentTilt = 0.0f;
    float mfMaxPan = 0.0f;
    float mfCurrentPan = 0.0f;
    float mfTilt = 0.0f;
    float mfPan = 0.0f;
    float mfHeightAboveCentroid = 0.0f;
    float mfDistFromCentroid = 0.0f;
    float mfMinFromCentroid = 0.0f;
    float mfSpeed = 0.0f;
    float mfPanSpeed = 0.0f;
    float mfTiltSpeed = 0.0f;
    float mfZoomSpeed = 0.0f;
    ClVector3d mLastP1Loc = ClVector3d(0.0f, 0.0f, 0.0f);
    ClVector3d mLastP2Loc = ClVector3d(0.0f, 0.0f, 0.0f);
    uint32_t mPlayer1OffscreenCount : 8;
    uint32_t mPlayer2OffscreenCount : 8;
    uint32_t mTwoPlayer : 1;
    uint32_t mFirstFrameActive : 1;

private:
    // Back to its last location when it walks away from the centroid.
    static bool holdBack(ClCharacterObj* player, const ClVector3d& last, const ClVector3d& centroid);
};
