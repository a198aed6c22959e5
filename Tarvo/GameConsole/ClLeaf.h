#pragma once
#include <cstdint>

#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzMath/ClVector2d.h"
#include "QzMath/ClVector3d.h"

class ClParentAnchor;

// One leaf of the loading screen: a rotated image that falls and spins
// across the screen from beyond its right or top edge; the drifting leaf
// follows a random spline path instead, restarting it every 15 seconds.
// Positions are normalized screen units (0 to 1 across and down).
class ClLeaf : public ClRotatedImageWidget
{
public:
    enum LEAF_TYPE
    {
        NORMAL = 0,
        FIRST = 1,
        LAST = 2,
    };
    static constexpr float scDriftSeconds = 15.0f;
    static constexpr float scVisibleMin = -0.15f;
    static constexpr float scVisibleMax = 1.15f;

    // Within [-0.15, 1.15] on both axes.
    bool isVisible() const override;
    void draw() const override;
    void setAnchor(InAnchor* anchor) override;

    void initializeRandom();
    void setAsDrifting(bool drifting);
    void update(float dt);
    void render();

    void setLeafType(LEAF_TYPE type) { mLeafType = type; }
    LEAF_TYPE getLeafType() const { return mLeafType; }
    const ClVector2d& getPosition() const { return mPosition; }
    void setPosition(const ClVector2d& position) { mPosition = position; }
    const ClVector2d& getVelocity() const { return mVelocity; }
    void setVelocity(const ClVector2d& velocity) { mVelocity = velocity; }
    float getAngularVelocity() const { return mAngularVelocity; }
    float getCurrentTime() const { return currentTime; }
    bool isDrifting() const { return mbDrifting; }

    // The leaves' own random numbers: they are drawn on the loading screen's
    // thread, so they keep out of the main sequence.
    static void setRandomSeed(uint32_t seed);

private:
    void step(float dt, bool replaceWhenGone);

    LEAF_TYPE mLeafType = NORMAL;
    ClVector2d mPosition{0.0f, 0.0f};
    ClVector2d mVelocity{0.0f, 0.0f};
    ClVector3d mRotationAxis{0.0f, 0.0f, 1.0f};
    float mCurrentAngle = 0.0f;
    float mAngularVelocity = 0.0f;
    float currentTime = 0.0f;
    bool mbDrifting = false;
    ClParentAnchor* mpParentAnchor = nullptr;
};
