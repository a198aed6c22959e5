/*
 * Draws a textured box, upright or rotated, from two opposite corner vertices that hold both its
 * rectangle and its texture coordinates. The resolved layout reaches the corners through
 * updateCorners, while computeSize may first replace the size with one derived from the texture.
 * tick puts the modulated colour in corner 0, and drawing uses that one colour for the whole box.
 * Textures pass through the asset retriever when there is one: it supplies the copy the widget
 * holds and takes it back on replacement.
 */
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"

#include <cmath>

#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/Graphics/ClDisplay.h"

const ClHashedString ClImageWidget::scType("image");
const ClHashedString ClRotatedImageWidget::scType("rotatedimage");

ClImageWidget::ClImageWidget()
{
    maVertex[0].mU = 0.0f;
    maVertex[0].mV = 0.0f;
    maVertex[1].mU = 1.0f;
    maVertex[1].mV = 1.0f;
}

void ClImageWidget::setTextureByName(const char* name)
{
    InAssetRetriever* retriever = QzHudManagement::getAssetRetriever(QzHudManagement::eManager0);
    setTextureAsset(retriever && name ? retriever->getTexture(name) : nullptr);
}

void ClImageWidget::setTextureAsset(ClTextureAsset* texture)
{
    InAssetRetriever* retriever = QzHudManagement::getAssetRetriever(QzHudManagement::eManager0);
    InMemoryAllocator* allocator = QzHudManagement::getMemoryAllocator(QzHudManagement::eManager0);
    if (retriever)
    {
        if (mpTextureAsset)
        {
            retriever->freeTexture(mpTextureAsset, allocator);
        }
        mpTextureAsset = texture ? retriever->uncompressTexture(texture, allocator) : nullptr;
    }
    else
    {
        // Without a game (engine tools, tests) there is nothing to copy through.
        mpTextureAsset = texture;
    }
    // The size may depend on the texture, so the old layout no longer holds.
    resetLayout();
}

// The texture is left out: each widget gives the one it holds back to the retriever, so a shared
// pointer would be freed twice.
void ClImageWidget::shallowCopy(const ClImageWidget& other)
{
    ClWidget::shallowCopy(other);
    maVertex[0] = other.maVertex[0];
    maVertex[1] = other.maVertex[1];
    mDrawMode = other.mDrawMode;
    mAllowScaling = other.mAllowScaling;
    mKeepAspectRatio = other.mKeepAspectRatio;
    mReferenceAlpha = other.mReferenceAlpha;
}

void ClImageWidget::setUpperLeftUV(float u, float v)
{
    maVertex[0].mU = u;
    maVertex[0].mV = v;
}

void ClImageWidget::setLowerRightUV(float u, float v)
{
    maVertex[1].mU = u;
    maVertex[1].mV = v;
}

void ClImageWidget::setAllowScaling(bool allow)
{
    mAllowScaling = allow;
    resetLayout();
}

void ClImageWidget::setKeepAspectRatio(bool keep)
{
    mKeepAspectRatio = keep;
    resetLayout();
}

// The corners are a copy of the resolved rectangle, so a change to that rectangle must be followed
// by this call before drawing.
void ClImageWidget::updateCorners()
{
    maVertex[0].mX = mResolvedXPos;
    maVertex[0].mY = mResolvedYPos;
    maVertex[1].mX = mResolvedXPos + mResolvedWidth;
    maVertex[1].mY = mResolvedYPos + mResolvedHeight;
}

void ClImageWidget::computePosition()
{
    ClWidget::computePosition();
    updateCorners();
}

void ClImageWidget::setResolvedSize(float width, float height)
{
    ClWidget::setResolvedSize(width, height);
    updateCorners();
}

void ClImageWidget::setResolvedPosition(float x, float y)
{
    ClWidget::setResolvedPosition(x, y);
    updateCorners();
}

void ClImageWidget::computeSize()
{
    ClWidget::computeSize();
    // Without a texture, or when free stretching is allowed, the size from the base class stands.
    if (!mpTextureAsset || (mAllowScaling && !mKeepAspectRatio))
    {
        return;
    }
    int texelsWide = 0, texelsHigh = 0;
    if (!mpTextureAsset->getSize(texelsWide, texelsHigh))
    {
        return;
    }
    // Only the part of the texture in use counts, and mirrored coordinates work too: U from 1 to
    // 0.5 on 256 texels gives 128.
    const float width = float(texelsWide) * std::fabs(maVertex[1].mU - maVertex[0].mU);
    const float height = float(texelsHigh) * std::fabs(maVertex[1].mV - maVertex[0].mV);
    if (!mAllowScaling)
    {
        mResolvedWidth = width;
        mResolvedHeight = height;
        return;
    }
    // A zero height would be a zero divisor, so the ratio falls back to 1.
    float ratio = texelsHigh != 0 && height != 0.0f ? width / height : 1.0f;
    if (ClDisplay::smAspectRatioMode == ClDisplay::ASPECT_RATIO_LETTERBOXED_16X9 ||
        ClDisplay::smAspectRatioMode == ClDisplay::ASPECT_RATIO_16X9)
    {
        ratio *= 0.75f;
    }
    // The height stays and the width follows: a 200 by 100 texture has ratio 2, or 1.5 in the 16:9
    // modes, so height 0.2 gives width 0.4 or 0.3.
    mResolvedWidth = ratio * mResolvedHeight;
}

void ClImageWidget::tick(float machineDt, float gameDt)
{
    ClWidget::tick(machineDt, gameDt);
    resolvePosition();
    // Corner 1 is the input and corner 0 the output, so the modulation does not pile up from tick
    // to tick.
    maVertex[0].mColor = QzHudManagement::getModulatedColor(mpTopLayer, maVertex[1].mColor);
}

void ClImageWidget::draw() const
{
    if (!isVisible())
    {
        return;
    }
    // The layout is resolved before the corner is copied, since resolving may rewrite the corners.
    getResolvedWidth();
    resolvePosition();
    ClHudVertex bottomRight = maVertex[1];
    // Only the local copy is recoloured; the member keeps the unmodulated colour that tick reads.
    bottomRight.mColor = maVertex[0].mColor;
    if (mDrawMode == QzHudDisplay::DRAW_MODE_ALPHA_TEST)
    {
        // In this mode the second corner's alpha carries the reference value for the test.
        bottomRight.mColor.maRgba[3] = mReferenceAlpha;
    }
    QzHudDisplay::drawBox(maVertex[0], bottomRight, mpTextureAsset, mDrawMode);
}

void ClRotatedImageWidget::shallowCopy(const ClRotatedImageWidget& other)
{
    ClImageWidget::shallowCopy(other);
    mRotation = other.mRotation;
    mCenterOfRotation = other.mCenterOfRotation;
}

void ClRotatedImageWidget::setRotation(float angle)
{
    mRotation.set(angle, ClVector3d(0.0f, 0.0f, -1.0f));
}

void ClRotatedImageWidget::draw() const
{
    drawStrip(QzHudDisplay::TEXTURE_SHARING_NONE);
}

void ClRotatedImageWidget::drawStrip(QzHudDisplay::eTextureSharingMode sharing) const
{
    getResolvedWidth();
    resolvePosition();
    const ClHudVertex& a = maVertex[0];
    const ClHudVertex& b = maVertex[1];
    // The centre is a fraction of the box: with corners at 0.2 and 0.6, a fraction of 0.5 gives
    // 0.4.
    const float cx = a.mX + mCenterOfRotation.x * (b.mX - a.mX);
    const float cy = a.mY + mCenterOfRotation.y * (b.mY - a.mY);
    if (mDrawMode == QzHudDisplay::DRAW_MODE_ALPHA_TEST)
    {
        QzHudDisplay::setReferenceAlpha(mReferenceAlpha);
    }
    ClMatrix turn;
    mRotation.get(turn);
    QzHudDisplay::beginStrip(4, mpTextureAsset, mDrawMode, sharing);
    // i picks the side and j the height, giving top left, bottom left, top right, bottom right:
    // the zigzag order in which a strip's two triangles fill the box.
    for (int i = 0; i < 2; ++i)
    {
        for (int j = 0; j < 2; ++j)
        {
            const ClHudVertex& cornerX = maVertex[i];
            const ClHudVertex& cornerY = maVertex[j];
            // The corner is turned as an offset from the centre and then moved back. Its texture
            // coordinates stay unchanged, so the picture turns with the box.
            const ClVector3d offset = turn.transform3x3(ClVector3d(cornerX.mX - cx, cornerY.mY - cy, 0.0f));
            QzHudDisplay::stripVertex(
                ClHudVertex(offset.x + cx, offset.y + cy, cornerX.mU, cornerY.mV, maVertex[0].mColor));
        }
    }
    QzHudDisplay::endStrip(sharing);
}
