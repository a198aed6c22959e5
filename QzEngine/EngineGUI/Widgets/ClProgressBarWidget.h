/*
 * Holds the state of a progress bar between draws: the setters store fraction, direction and
 * colour, and draw() reads them afresh, so a change shows at the next draw without any further
 * call. The fraction jumps to its new value; nothing here moves it gradually.
 */
#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMath/ClColor.h"
#include "QzMath/ClHashedString.h"

class ClTextureAsset;

// A bar filled to a fraction of its rectangle in one of four directions.
class ClProgressBarWidget : public ClWidget
{
public:
    enum eOrientation
    {
        // Names no direction; draw() then makes a box of zero width and height.
        PROGRESS_BASE = 0,
        PROGRESS_GOES_RIGHT = 1,
        PROGRESS_GOES_LEFT = 2,
        PROGRESS_GOES_UP = 3,
        PROGRESS_GOES_DOWN = 4,
    };
    enum eTextureMode
    {
        TEX_MODE_BASE = 0,
        TEX_MODE_STRETCH = 1,
        TEX_MODE_DRAG = 2,
        TEX_MODE_GROW = 3,
        TEX_MODE_CHAIN = 4,
    };

    void draw() const override;
    ClHashedString getElementType() const override { return scType; }

    // Clamped into 0..1.
    void setProgress(float progress);
    float getProgress() const { return mProgress; }
    void setOrientation(eOrientation orientation) { mOriented = orientation; }
    void setColor(const ClColor& colour) { mColor = colour; }

    static ClProgressBarWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClProgressBarWidget>(element);
    }
    static const ClHashedString scType;

private:
    // Opaque red until setColor() is called.
    ClColor mColor{{255, 0, 0, 255}};
    // A new bar is full, and it fills to the right until told otherwise.
    float mProgress = 1.0f;
    ClHashedString mTextureName;
    ClTextureAsset* mpTextureAsset = nullptr;
    eOrientation mOriented = PROGRESS_GOES_RIGHT;
    eTextureMode mTexMode = TEX_MODE_STRETCH; // the only mode while no texture can be set
};
