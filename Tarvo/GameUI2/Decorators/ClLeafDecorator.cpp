/*
 * Lays out leaves with random numbers and draws them as textured quads that unfold over time.
 * setType() and activate() go through rebuild(), which fills maLeaves by type; tick() only moves
 * mAnimPoint, and drawLeaves() works out place, turn, size and opacity from that point and the
 * stored values. What mA and mB mean depends on the type, so a change in a build method needs its
 * match in drawLeaves().
 */
#include "Tarvo/GameUI2/Decorators/ClLeafDecorator.h"

#include <algorithm>
#include <cmath>

#include "QzEngine/EngineGUI/ClHudVertex.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMath/QzMathFunc.h"

namespace
{
constexpr float scPi = 3.14159265358979f;

float sign()
{
    return QzRandf() > 0.5f ? 1.0f : -1.0f;
}

// A turn by `angle` about the screen's z axis taken as (0, 0, -1).
void rotate(float& x, float& y, float angle)
{
    // A quarter turn takes (1, 0) to (0, -1). The new x waits in rx because the line for y still
    // needs the old one.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float rx = x * c + y * s;
    y = -x * s + y * c;
    x = rx;
}
} // namespace

ClLeafDecorator::ClLeafDecorator(InHudElement* wrapped) : ClDecorator(wrapped)
{
    for (Leaf& leaf : maLeaves)
    {
        leaf = Leaf{ClColor{{255, 255, 255, 255}}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f};
    }
    if (InAssetRetriever* retriever = QzHudManagement::getAssetRetriever(QzHudManagement::eManager0))
    {
        mpLeafTexture = retriever->getTexture("LeafComp");
    }
    setType(TYPE_RADIAL, -1);
}

void ClLeafDecorator::setType(eType type, int count)
{
    mType = type;
    if (count < 0)
    {
        count = type == TYPE_RADIAL ? 10 : (type == TYPE_NONE ? 0 : 20);
    }
    mLeafCount = std::min(count, scMaxLeaves);
    rebuild();
}

void ClLeafDecorator::rebuild()
{
    if (mType == TYPE_FROM_LEFT || mType == TYPE_FROM_RIGHT)
    {
        buildHorizontal();
    }
    else if (mType == TYPE_RADIAL)
    {
        buildRadial();
    }
}

void ClLeafDecorator::setupLeaf(Leaf& leaf) const
{
    // The draws in this order keep a seeded run the same.
    leaf.mColor = ClColor{{255, 255, 255, 255}};
    leaf.mSize = 0.75f + 0.25f * QzRandf();
    leaf.mAnimRate = 1.0f + QzRandf();
    // The turn and the sign are drawn in separate statements because C++ doesn't fix the order in
    // which a product's operands are evaluated.
    const float turn = QzRandf();
    leaf.mRot = 2.0f * scPi * turn * sign();
    // The factor 3.99 keeps the index at 3 even for a draw of 1; a draw of 0.6 gives picture 2,
    // the part of the texture from 0.5 to 0.75.
    const int picture = int(3.99f * QzRandf());
    leaf.s0 = 0.25f * float(picture);
    leaf.s3 = 0.25f * float(picture + 1);
    leaf.t0 = 0.0f;
    leaf.t3 = 1.0f;
}

void ClLeafDecorator::buildRadial()
{
    for (int i = 0; i < mLeafCount; ++i)
    {
        Leaf& leaf = maLeaves[i];
        setupLeaf(leaf);
        const float a = QzRandf();
        const float b = QzRandf();
        // Three draws of 0.5 give 0.8 - 0.25 + 0.2 = 0.75, which drawLeaves() takes in halves of
        // the element's height.
        leaf.mA = 0.8f - a * b + 0.4f * QzRandf();
        const float angle = QzRandf();
        leaf.mB = 2.0f * scPi * angle * sign();
    }
}

void ClLeafDecorator::buildHorizontal()
{
    for (int i = 0; i < mLeafCount; ++i)
    {
        Leaf& leaf = maLeaves[i];
        setupLeaf(leaf);
        const float first = QzRandf();
        leaf.mA = 0.5f * (first + QzRandf());
        const float r = QzRandf();
        const float arch = mType == TYPE_FROM_LEFT ? 0.15f + 0.85f * leaf.mA : 0.85f * leaf.mA;
        // 1 is the edge at y + h, and a sine arch lifts the leaves off it: from the left with mA
        // 0.4 the arch is 0.49 and the sine almost 1, so r 0.5 puts the leaf near half height.
        leaf.mB = 1.0f - r * std::sin(scPi * arch);
    }
}

void ClLeafDecorator::activate()
{
    ClDecorator::activate();
    rebuild();
    mAnimPoint = 0.0f;
}

void ClLeafDecorator::tick(float machineDt, float gameDt)
{
    mAnimPoint = std::min(1.0f, mAnimPoint + 2.0f * machineDt);
    ClDecorator::tick(machineDt, gameDt);
}

float ClLeafDecorator::getLeafProgress(int index) const
{
    // A leaf with rate 1.5 is at 0.75 when mAnimPoint is 0.5, and finished from two thirds on.
    return std::min(1.0f, maLeaves[index].mAnimRate * mAnimPoint);
}

void ClLeafDecorator::drawLeaves() const
{
    if (mType == TYPE_NONE || mLeafCount <= 0)
    {
        return;
    }
    const float x = getResolvedXPos();
    const float y = getResolvedYPos();
    const float w = getResolvedWidth();
    const float h = getResolvedHeight();
    for (int i = 0; i < mLeafCount; ++i)
    {
        const Leaf& leaf = maLeaves[i];
        const float p = getLeafProgress(i);
        ClColor colour = leaf.mColor;
        colour.maRgba[3] = uint8_t(float(colour.maRgba[3]) * p);
        // Size follows mAnimPoint, not the leaf's own progress, so a leaf with a faster rate
        // arrives before it is fully grown.
        const float hw = mAnimPoint * 0.2f * leaf.mSize * h;
        const float hh = 2.0f * hw;
        const float corners[4][4] = {
            {-hw, -hh, leaf.s0, leaf.t0}, {-hw, hh, leaf.s0, leaf.t3}, {hw, -hh, leaf.s3, leaf.t0}, {hw, hh, leaf.s3, leaf.t3}};
        // Texture set up for the first strip only and kept until the last.
        QzHudDisplay::beginStrip(4, mpLeafTexture, QzHudDisplay::DRAW_MODE_TEXTURE,
                                 QzHudDisplay::eTextureSharingMode(i > 0 ? 1 : 0));
        for (const auto& corner : corners)
        {
            float cx = corner[0];
            float cy = corner[1];
            // Turns the leaf about its own centre, so it must come before the offset below; the
            // radial case then turns the offset leaf about the element's centre.
            rotate(cx, cy, p * leaf.mRot);
            float px = 0.0f;
            float py = 0.0f;
            if (mType == TYPE_RADIAL)
            {
                cx += p * 0.5f * leaf.mA * h;
                rotate(cx, cy, p * leaf.mB);
                px = x + w / 2.0f + cx;
                py = y + h / 2.0f + cy;
            }
            else
            {
                const float from = mType == TYPE_FROM_LEFT ? 0.0f : 1.0f;
                // From the right with w 200, mA 0.4 and p 0.5, the factor is 1 + 0.5 * (0.4 - 1) =
                // 0.7, so the leaf's centre is 140 from x.
                px = x + w * (from + p * (leaf.mA - from)) + cx;
                py = y + h * leaf.mB + cy;
            }
            QzHudDisplay::stripVertex(ClHudVertex(px, py, corner[2], corner[3], colour));
        }
        QzHudDisplay::endStrip(QzHudDisplay::eTextureSharingMode(i < mLeafCount - 1 ? 1 : 0));
    }
}

void ClLeafDecorator::draw() const
{
    drawLeaves();
    ClDecorator::draw();
}
