#include "Tarvo/GameUI2/Decorators/ClLeafDecorator.h"

#include <algorithm>
#include <cmath>

#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClQuaternion.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

namespace
{
constexpr float scPi = 3.14159265f;

float sign()
{
    return QzRandf() > 0.5f ? 1.0f : -1.0f;
}

// (x, y) turned by `angle` about the screen's z axis taken as (0, 0, -1).
void turn(float angle, float& x, float& y)
{
    ClQuaternion rotation;
    rotation.set(angle, ClVector3d(0.0f, 0.0f, -1.0f));
    ClMatrix matrix;
    rotation.get(matrix);
    const ClVector3d v = matrix.transform3x3(ClVector3d(x, y, 0.0f));
    x = v.x;
    y = v.y;
}
} // namespace

ClLeafDecorator::ClLeafDecorator(InHudElement* wrapped) : ClDecorator(wrapped)
{
    mpLeafTexture = QzWidgetBuild::texture("LeafComp");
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

void ClLeafDecorator::setupLeaf(Leaf& leaf)
{
    leaf.mColor = ClColor{{{255, 255, 255, 255}}};
    leaf.mSize = 0.75f + 0.25f * QzRandf();
    leaf.mAnimRate = 1.0f + QzRandf();
    const float spin = 2.0f * scPi * QzRandf();
    leaf.mRot = spin * sign();
    const int k = int(3.99f * QzRandf());
    leaf.s0 = 0.25f * float(k);
    leaf.s3 = 0.25f * float(k + 1);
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
        leaf.mA = 0.8f - a * b + 0.4f * QzRandf();
        const float angle = 2.0f * scPi * QzRandf();
        leaf.mB = angle * sign();
    }
}

void ClLeafDecorator::buildHorizontal()
{
    for (int i = 0; i < mLeafCount; ++i)
    {
        Leaf& leaf = maLeaves[i];
        setupLeaf(leaf);
        const float x0 = QzRandf();
        leaf.mA = 0.5f * (x0 + QzRandf());
        const float r = QzRandf();
        const float arch = mType == TYPE_FROM_LEFT ? 0.15f + 0.85f * leaf.mA : 0.85f * leaf.mA;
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
    mAnimPoint = std::min(mAnimPoint + 2.0f * machineDt, 1.0f);
    ClDecorator::tick(machineDt, gameDt);
}

void ClLeafDecorator::draw() const
{
    drawLeaves();
    ClDecorator::draw();
}

void ClLeafDecorator::drawLeaves() const
{
    if (mType == TYPE_NONE || mLeafCount <= 0 || !mpWrappedComponent)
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
        const float p = std::min(1.0f, leaf.mAnimRate * mAnimPoint);
        ClColor colour = leaf.mColor;
        colour.maRgba[3] = uint8_t(float(colour.maRgba[3]) * p);
        const float hw = mAnimPoint * 0.2f * leaf.mSize * h;
        const float hh = 2.0f * hw;
        struct Corner
        {
            float mX, mY, mU, mV;
        } corners[4] = {{-hw, -hh, leaf.s0, leaf.t0},
                        {-hw, hh, leaf.s0, leaf.t3},
                        {hw, -hh, leaf.s3, leaf.t0},
                        {hw, hh, leaf.s3, leaf.t3}};
        QzHudDisplay::beginStrip(4, mpLeafTexture, QzHudDisplay::DRAW_MODE_TEXTURE,
                                 i > 0 ? QzHudDisplay::TEXTURE_SHARING_BEGIN : QzHudDisplay::TEXTURE_SHARING_NONE);
        for (Corner& c : corners)
        {
            turn(p * leaf.mRot, c.mX, c.mY);
            float cx = 0.0f;
            float cy = 0.0f;
            if (mType == TYPE_RADIAL)
            {
                // Out along x, then swung about the centre.
                c.mX += p * 0.5f * leaf.mA * h;
                turn(p * leaf.mB, c.mX, c.mY);
                cx = x + w * 0.5f;
                cy = y + h * 0.5f;
            }
            else
            {
                const float x0 = mType == TYPE_FROM_LEFT ? 0.0f : 1.0f;
                cx = x + w * (x0 + p * (leaf.mA - x0));
                cy = y + h * leaf.mB;
            }
            QzHudDisplay::stripVertex(ClHudVertex(cx + c.mX, cy + c.mY, c.mU, c.mV, colour));
        }
        QzHudDisplay::endStrip(i + 1 < mLeafCount ? QzHudDisplay::TEXTURE_SHARING_BEGIN
                                                  : QzHudDisplay::TEXTURE_SHARING_NONE);
    }
}
