/*
 * Moves, spins and draws a single leaf. initializeRandom picks a start place, velocity, spin and
 * axis, update advances them by the frame time and picks new ones once the leaf is out of range,
 * and render hands the place to the parent anchor and draws. The random seed, the control points
 * and the spline are shared by all leaves and have no guard here, so callers must keep two threads
 * from using leaves at once.
 */
#include "Tarvo/GameConsole/ClLeaf.h"

#include <cmath>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzMath/ClBSpline.h"
#include "QzMath/ClQuaternion.h"
#include "QzMath/QzMathFunc.h"

namespace
{
constexpr int scControlPointCount = 32;
ClVector3d controlPoints[scControlPointCount];
ClBSpline lingerSpline;
uint32_t sRandomSeed = 1u;

float R()
{
    return QzRandf(sRandomSeed);
}
} // namespace

void ClLeaf::setRandomSeed(uint32_t seed)
{
    sRandomSeed = seed;
}

bool ClLeaf::isVisible() const
{
    return mPosition.x >= scVisibleMin && mPosition.x <= scVisibleMax && mPosition.y >= scVisibleMin &&
           mPosition.y <= scVisibleMax;
}

void ClLeaf::setAnchor(InAnchor* anchor)
{
    // Stays null for an anchor of another kind; render then leaves the anchor's position alone.
    mpParentAnchor = ClParentAnchor::dynamicCast(anchor);
    ClRotatedImageWidget::setAnchor(anchor);
}

void ClLeaf::initializeRandom()
{
    float x = 0.0f, y = 0.0f;
    // Draws again while the place is both left of 1.025 and below 0.025. So (0.6, 0.4) is
    // rejected, while (0.6, -0.3) above the top and (1.3, 0.4) beyond the right edge are kept.
    do
    {
        y = R() - R();
        x = R() + R();
    } while (x < 1.025f && y > 0.025f);
    mPosition = {x, y};
    const float down = R();
    float left = -R();
    // Keeps the leaf moving left by at least 0.1 screen widths a second, so it cannot hang in
    // place when both draws are small.
    if (left > -0.1f)
    {
        left = -0.1f;
    }
    mVelocity = {left, down};
    const bool coin = R() < 0.5f;
    const float second = R();
    const float spin = 1.0f + R();
    // A false coin makes the product 0 and keeps the spin positive; a true one makes it negative
    // unless the second draw is itself 0. Every draw advances the shared seed, so adding or
    // reordering draws changes all later leaves for a given seed.
    mAngularVelocity = (coin ? 1.0f : 0.0f) * second == 0.0f ? spin : -spin;
    const float first = R();
    const float middle = R();
    const float third = R();
    mRotationAxis = {third, middle, first};
    setVisible(true);
    setCenterOfRotation({0.5f, 0.5f});
    mKeepAspectRatio = true;
    mAllowScaling = false;
    resetLayout();
    tick(1.0f / 60.0f, 1.0f / 60.0f);
    currentTime = 0.0f;
}

void ClLeaf::setAsDrifting(bool drifting)
{
    mbDrifting = drifting;
    // Replaces the one shared path. initializeRandom does not touch it, so a restarted drift
    // follows the same points again.
    for (ClVector3d& point : controlPoints)
    {
        const float x = R();
        const float y = R();
        point = {x, y, 0.0f};
    }
    lingerSpline.clear();
    lingerSpline.setSpline(scControlPointCount, controlPoints);
}

void ClLeaf::update(float dt)
{
    step(dt, true);
}

// replaceWhenGone is false only in the nested call, which limits the recursion to one level. A
// leaf still out of range after that is replaced at its next update.
void ClLeaf::step(float dt, bool replaceWhenGone)
{
    mPosition.x += mVelocity.x * dt;
    mPosition.y += mVelocity.y * dt;
    mCurrentAngle += mAngularVelocity * dt;
    resetLayout();
    tick(dt, dt);
    if (mbDrifting)
    {
        currentTime += dt;
        // Overrides the place computed from the velocity, while the spin still counts. After 7.5
        // of the 15 seconds the path is sampled at 0.5.
        const ClVector3d point = lingerSpline.getPointAlongPath(currentTime / scDriftSeconds);
        mPosition = {point.x, point.y};
    }
    if (!isVisible() && replaceWhenGone)
    {
        // Most new places lie beyond an edge: one more step, not a search.
        initializeRandom();
        step(dt, false);
    }
    if (mbDrifting && currentTime >= scDriftSeconds)
    {
        initializeRandom();
    }
}

void ClLeaf::render()
{
    if (mpParentAnchor)
    {
        mpParentAnchor->setChildXPos(0.5f);
        mpParentAnchor->setChildYPos(0.5f);
        mpParentAnchor->setParentXPos(mPosition.x);
        mpParentAnchor->setParentYPos(mPosition.y);
        resetPosition();
    }
    // A random axis is not of unit length; a zero one turns nothing.
    const float length = std::sqrt(mRotationAxis.x * mRotationAxis.x + mRotationAxis.y * mRotationAxis.y +
                                   mRotationAxis.z * mRotationAxis.z);
    if (length > 0.0f)
    {
        ClQuaternion rotation;
        rotation.set(mCurrentAngle,
                     ClVector3d(mRotationAxis.x / length, mRotationAxis.y / length, mRotationAxis.z / length));
        setRotation(rotation);
    }
    // The first and last leaves are drawn even off screen, because they open and close the texture
    // sharing that the leaves between them continue.
    if (isVisible() || mLeafType == FIRST || mLeafType == LAST)
    {
        draw();
    }
}

void ClLeaf::draw() const
{
    // Without its picture a leaf would be a plain box the size of its parent.
    if (!mpTextureAsset)
    {
        return;
    }
    const bool shareStart = mLeafType == FIRST || mbDrifting;
    const bool shareEnd = mLeafType == LAST || mbDrifting;
    drawStrip(shareStart ? QzHudDisplay::TEXTURE_SHARING_BEGIN
                         : (shareEnd ? QzHudDisplay::TEXTURE_SHARING_END : QzHudDisplay::TEXTURE_SHARING_CONTINUE));
}
