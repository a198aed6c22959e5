#pragma once
#include "QzMath/ClColor.h"

// A named look of text: font, colour, scale, spacing and stroke. The property
// mask tells which of them the style sets (the rest come from the style below
// it on the style stack). Drawing with it joins with the text work.
class ClTextStyle
{
public:
    enum ePropertyBits
    {
        PROPERTY_FONT = 1,
        PROPERTY_COLOR = 2,
        PROPERTY_SCALE = 4,
        PROPERTY_BONUS_LEADING = 16,
        PROPERTY_BONUS_KERNING = 32,
        PROPERTY_STROKE_WIDTH = 64
    };
    static constexpr unsigned int scFontNameSize = 32;

    void setColor(const ClColor& color) { mColor = color; }
    void setFontName(const char* name);
    void setScale(float scale) { mScale = scale; }
    void setBonusLeading(float leading) { mBonusLeading = leading; }
    void setBonusKerning(float kerning) { mBonusKerning = kerning; }
    void setStrokeWidth(float width) { mStrokeWidth = width; }
    void setPropertyMask(int mask) { mPropertyMask = mask; }

    const ClColor& getColor() const { return mColor; }
    const char* getFontName() const { return maFontName; }
    float getScale() const { return mScale; }
    float getBonusLeading() const { return mBonusLeading; }
    float getBonusKerning() const { return mBonusKerning; }
    float getStrokeWidth() const { return mStrokeWidth; }
    int getPropertyMask() const { return mPropertyMask; }

private:
    ClColor mColor = {{255, 255, 255, 255}};
    char maFontName[scFontNameSize] = {};
    float mScale = 1.0f;
    float mBonusLeading = 0.0f;
    float mBonusKerning = 0.0f;
    float mStrokeWidth = 0.0f;
    int mPropertyMask = 0;
};
