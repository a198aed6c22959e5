#pragma once
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"
#include "QzMath/ClColor.h"
#include "QzMath/ClHashedString.h"

class ClTextureAsset;

// A box behind its subtree, the subtree's extent grown by margins (fractions
// of the extent). The box is measured once per layout.
class ClBorderDecorator : public ClDecorator
{
public:
    explicit ClBorderDecorator(InHudElement* wrapped = nullptr) : ClDecorator(wrapped) {}
    ClHashedString getElementType() const override { return scType; }
    void draw() const override;
    void resetLayout() override;
    void computeSize() override;

    void setMargin(float margin)
    {
        mVerticalMargin = margin;
        mHorizontalMargin = margin;
    }
    void setMargins(float horizontal, float vertical)
    {
        mHorizontalMargin = horizontal;
        mVerticalMargin = vertical;
    }
    void setColor(const ClColor& colour) { mColor = colour; }
    // A texture repeats across the box along each axis that wraps; null: a plain box.
    void setTexture(ClTextureAsset* texture, bool wrapWidth, bool wrapHeight)
    {
        mpTextureAsset = texture;
        mDoWrapWidth = wrapWidth;
        mDoWrapHeight = wrapHeight;
    }
    float getLeft() const { return mLeft; }
    float getRight() const { return mRight; }
    float getTop() const { return mTop; }
    float getBottom() const { return mBottom; }

    static ClBorderDecorator* findInstance(InHudElement* element) { return QzFindElement<ClBorderDecorator>(element); }
    static const ClHashedString scType;

private:
    ClTextureAsset* mpTextureAsset = nullptr;
    float mLeft = 0.0f;
    float mRight = 0.0f;
    float mTop = 0.0f;
    float mBottom = 0.0f;
    ClColor mColor{{255, 255, 255, 255}};
    float mVerticalMargin = 0.1f;
    float mHorizontalMargin = 0.1f;
    ClHashedString mTextureName;
    bool mSizeSet = false;
    bool mDoWrapHeight = false;
    bool mDoWrapWidth = false;
};
