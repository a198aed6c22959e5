#pragma once
#include "QzEngine/EngineGUI/ClHudVertex.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMath/ClQuaternion.h"
#include "QzMath/ClVector2d.h"

class ClTextureAsset;

// A textured or plain coloured rectangle. Corner 0 is the upper left, corner 1
// the lower right; the colour set on the widget is kept in corner 1 and corner
// 0 holds the colour drawn, refreshed every tick.
class ClImageWidget : public ClWidget
{
public:
    ClImageWidget();

    void draw() const override;
    ClHashedString getElementType() const override { return scType; }
    static ClImageWidget* findInstance(InHudElement* element) { return QzFindElement<ClImageWidget>(element); }
    static const ClHashedString scType;
    void tick(float machineDt, float gameDt) override;
    void setResolvedSize(float width, float height) override;
    void setResolvedPosition(float x, float y) override;
    void computePosition() override;
    void computeSize() override;

    // The texture through HUD manager 0's asset retriever; a name it does not
    // know leaves a plain coloured box.
    void setTextureByName(const char* name);
    // Gives back the copy drawn so far and keeps the retriever's copy of
    // `texture` (null for a plain box). Copies live in HUD manager 0's memory;
    // the last one is not freed here but with that memory.
    void setTextureAsset(ClTextureAsset* texture);
    ClTextureAsset* getTextureAsset() const { return mpTextureAsset; }
    void setUpperLeftUV(float u, float v);
    void setLowerRightUV(float u, float v);
    void setColor(const ClColor& colour) { maVertex[1].mColor = colour; }
    const ClColor& getColor() const { return maVertex[1].mColor; }
    void setDrawMode(QzHudDisplay::eDrawMode mode) { mDrawMode = mode; }
    void setReferenceAlpha(uint8_t alpha) { mReferenceAlpha = alpha; }
    void setAllowScaling(bool allow);
    void setKeepAspectRatio(bool keep);
    const ClHudVertex& getVertex(int corner) const { return maVertex[corner]; }
    // The widget part, both corners, draw mode, flags and reference alpha; not the texture.
    void shallowCopy(const ClImageWidget& other);

protected:
    void updateCorners();

    ClTextureAsset* mpTextureAsset = nullptr;
    ClHudVertex maVertex[2];
    uint8_t mReferenceAlpha = 0;
    QzHudDisplay::eDrawMode mDrawMode = QzHudDisplay::DRAW_MODE_TEXTURE;
    bool mAllowScaling = true;
    bool mKeepAspectRatio = false;
};

// The image turned about a point of its rectangle.
class ClRotatedImageWidget : public ClImageWidget
{
public:
    void draw() const override;
    ClHashedString getElementType() const override { return scType; }
    static ClRotatedImageWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClRotatedImageWidget>(element);
    }
    static const ClHashedString scType;

    // Radians about the axis (0, 0, -1).
    void setRotation(float angle);
    void setRotation(const ClQuaternion& rotation) { mRotation = rotation; }
    const ClQuaternion& getRotation() const { return mRotation; }
    // Fractions of the image rectangle.
    void setCenterOfRotation(const ClVector2d& centre) { mCenterOfRotation = centre; }
    const ClVector2d& getCenterOfRotation() const { return mCenterOfRotation; }
    void shallowCopy(const ClRotatedImageWidget& other);

protected:
    // The rotated rectangle as one 4-vertex strip.
    void drawStrip(QzHudDisplay::eTextureSharingMode sharing) const;

    ClVector2d mCenterOfRotation{0.5f, 0.5f};
    ClQuaternion mRotation{{0.0f, 0.0f, 0.0f, 1.0f}};
};
