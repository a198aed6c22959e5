/*
 * Draws the bar as a single box: draw() cuts the resolved rectangle down to the stored fraction,
 * from the side the orientation names, and colours it with the modulation of the decorators around
 * the widget.
 */
#include "QzEngine/EngineGUI/Widgets/ClProgressBarWidget.h"

#include <algorithm>

#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/EngineGUI/ClHudVertex.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"

const ClHashedString ClProgressBarWidget::scType("progressbar");

void ClProgressBarWidget::setProgress(float progress)
{
    // The clamp keeps the filled box inside the widget's rectangle.
    mProgress = std::clamp(progress, 0.0f, 1.0f);
}

void ClProgressBarWidget::draw() const
{
    if (!isVisible())
    {
        return;
    }
    const float x = getResolvedXPos();
    const float y = getResolvedYPos();
    const float w = getResolvedWidth();
    const float h = getResolvedHeight();
    const float p = mProgress;
    const ClColor colour = QzHudManagement::getModulatedColor(getTopLayer(), mColor);
    float left = x, top = y, right = x, bottom = y;
    switch (mOriented)
    {
    case PROGRESS_GOES_RIGHT:
        right = x + w * p;
        bottom = y + h;
        break;
    case PROGRESS_GOES_LEFT:
        // The right edge stays fixed and the left one moves: x 100, width 200 and progress 0.25
        // fill 250 to 300.
        left = x + w - w * p;
        right = x + w;
        bottom = y + h;
        break;
    case PROGRESS_GOES_UP:
        top = y + h - h * p;
        right = x + w;
        bottom = y + h;
        break;
    case PROGRESS_GOES_DOWN:
        right = x + w;
        bottom = y + h * p;
        break;
    // Without a direction all four edges stay at the upper left corner, so the box has no area.
    default:
        break;
    }
    // No operation sets a texture, so a bar draws in its colour over the
    // whole texture range.
    QzHudDisplay::drawBox(ClHudVertex(left, top, 0.0f, 0.0f, colour), ClHudVertex(right, bottom, 1.0f, 1.0f, colour),
                          mpTextureAsset, QzHudDisplay::DRAW_MODE_TEXTURE);
}
