/*
 * Measures the extent of its subtree, widens it by the margins and draws a box there before the
 * subtree. resetLayout() marks the measurement as stale; computeSize() renews it, at the latest
 * when a visible border is drawn.
 */
#include "QzEngine/EngineGUI/Decorators/ClBorderDecorator.h"

#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/EngineGUI/ClHudVertex.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Visitors/ClCalcSubtreeExtentVisitor.h"

const ClHashedString ClBorderDecorator::scType("border");

void ClBorderDecorator::computeSize()
{
    // The chain's widget asks its top layer for its size: it must get one here,
    // or measuring the extent below would ask again.
    ClDecorator::computeSize();
    mSizeSet = true;
    ClCalcSubtreeExtentVisitor extent;
    QzHudManagement::visitSubtree(&extent, this);
    const float width = extent.getRight() - extent.getLeft();
    const float height = extent.getBottom() - extent.getTop();
    // The margin is added on both sides: an extent of 100 to 300 with margin 0.1 gives a box from
    // 80 to 320.
    mLeft = extent.getLeft() - mHorizontalMargin * width;
    mRight = extent.getRight() + mHorizontalMargin * width;
    mTop = extent.getTop() - mVerticalMargin * height;
    mBottom = extent.getBottom() + mVerticalMargin * height;
}

void ClBorderDecorator::resetLayout()
{
    mSizeSet = false;
    ClDecorator::resetLayout();
}

void ClBorderDecorator::draw() const
{
    // Visibility decides only about the box here; the call to the base class is made either way.
    if (isVisible())
    {
        if (!mSizeSet)
        {
            // Measuring is part of drawing: the box follows the last layout.
            const_cast<ClBorderDecorator*>(this)->computeSize();
        }
        const ClColor colour = QzHudManagement::getModulatedColor(getTopLayer(), mColor);
        int width = 0;
        int height = 0;
        const bool sized = mpTextureAsset && mpTextureAsset->getSize(width, height);
        // Along a wrapping axis the coordinate counts repeats: a box 240 wide with a texture 64
        // wide gives 3.75. Without wrapping, or with no usable size, it is 1 and the texture is
        // stretched once.
        const float u = sized && mDoWrapWidth && width > 0 ? (mRight - mLeft) / float(width) : 1.0f;
        const float v = sized && mDoWrapHeight && height > 0 ? (mBottom - mTop) / float(height) : 1.0f;
        QzHudDisplay::drawBox(ClHudVertex(mLeft, mTop, 0.0f, 0.0f, colour), ClHudVertex(mRight, mBottom, u, v, colour),
                              mpTextureAsset, QzHudDisplay::DRAW_MODE_TEXTURE);
    }
    // Drawn after the box, so that the content lies on top of it.
    ClDecorator::draw();
}
