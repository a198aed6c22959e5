#pragma once
#include "QzMath/ClColor.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/ClVector3d.h"

// A named look of text: font, colour, colour and alpha factors, scale, spacing
// and stroke. The property mask tells which of them the style sets (the rest
// come from the style below it on the style stack); the factors multiply into
// the ones below instead of replacing them.
class ClTextStyle
{
public:
    enum ePropertyBits
    {
        PROPERTY_FONT = 1,
        PROPERTY_COLOR = 2,
        PROPERTY_SCALE = 4,
        PROPERTY_MODULATION = 8,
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
    void setColorModulation(const ClVector3d& factors) { mColorModulation = factors; }
    void setAlphaModulation(float factor) { mAlphaModulation = factor; }

    const ClColor& getColor() const { return mColor; }
    const char* getFontName() const { return maFontName; }
    // The name's SYMBOL: the font's asset collection.
    SYMBOL getFontSymbol() const { return mFontSymbol; }
    float getScale() const { return mScale; }
    float getBonusLeading() const { return mBonusLeading; }
    float getBonusKerning() const { return mBonusKerning; }
    float getStrokeWidth() const { return mStrokeWidth; }
    int getPropertyMask() const { return mPropertyMask; }
    const ClVector3d& getColorModulation() const { return mColorModulation; }
    float getAlphaModulation() const { return mAlphaModulation; }

private:
    ClColor mColor = {{255, 255, 255, 255}};
    char maFontName[scFontNameSize] = {};
    SYMBOL mFontSymbol = SYMBOL_NULL;
    ClVector3d mColorModulation{1.0f, 1.0f, 1.0f};
    float mAlphaModulation = 1.0f;
    float mScale = 1.0f;
    float mBonusLeading = 0.0f;
    float mBonusKerning = 0.0f;
    float mStrokeWidth = 0.0f;
    int mPropertyMask = 0xFFFF;
};
