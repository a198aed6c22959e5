/*
 * Draws the loading bar from one file-local state object. The initialize callback puts that object
 * in its starting state; after that each draw callback advances the bar amount and, in the dynamic
 * state, runs the registered callback first and paints border, track and fill over its result. The
 * setters only store into atomics, so a change shows at the next draw and needs no lock.
 */
#include "Tarvo/GameConsole/ClGameConsole.h"

#include "QzEngine/EngineGUI/QzHudDisplay.h"

namespace
{
struct ClGameConsoleData
{
    std::atomic<int> mState{ClGameConsole::STATE_STATIC};
    std::atomic<float> mLoadBarAmount{0.0f};
    // Set by the initialize callback before the console thread starts.
    ClVector2d mBarCoordinates[2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    ClVector2d mBorderCoordinates[2] = {{0.0f, 0.0f}, {0.0f, 0.0f}};
    std::atomic<void (*)(float)> mpDynamicDrawCallback{nullptr};

    void resetScreenCoordinates();
    void draw(float dt);
};
ClGameConsoleData sData;

const ClColor scBorderColour{{200, 196, 170, 255}};
const ClColor scTrackColour{{24, 28, 20, 255}};
const ClColor scFillColour{{120, 176, 64, 255}};

// All sizes are fractions of the display. At 1280 by 720 the bar is 960 by 18 pixels with its top
// left at (160, 603). The border is taken from the width alone, 6.4 pixels here, and used on both
// axes so that the frame is equally thick all round.
void ClGameConsoleData::resetScreenCoordinates()
{
    const float w = QzHudDisplay::getDisplayWidth();
    const float h = QzHudDisplay::getDisplayHeight();
    const float barWidth = 0.75f * w;
    const float barHeight = 0.025f * h;
    const float border = 0.005f * w;
    const float x0 = 0.5f * (w - barWidth);
    const float y0 = 0.85f * h - 0.5f * barHeight;
    mBarCoordinates[0] = {x0, y0};
    mBarCoordinates[1] = {x0 + barWidth, y0 + barHeight};
    mBorderCoordinates[0] = {x0 - border, y0 - border};
    mBorderCoordinates[1] = {x0 + barWidth + border, y0 + barHeight + border};
}

void ClGameConsoleData::draw(float dt)
{
    // The amount also advances in the static state, so a later switch to the dynamic state shows a
    // bar that is already partly filled. The clamp to 1 keeps the fill inside the track.
    const float amount = mLoadBarAmount.load() + dt / ClGameConsole::scFillSeconds;
    mLoadBarAmount = amount > 1.0f ? 1.0f : amount;
    if (mState.load() != ClGameConsole::STATE_DYNAMIC)
    {
        return;
    }
    // The pointer is loaded once and kept, so clearing the callback between the test and the call
    // cannot lead to a call through null.
    if (void (*callback)(float) = mpDynamicDrawCallback.load())
    {
        callback(dt);
    }
    // The bar over the leaves: border, empty track, then the filled part.
    const ClVector2d* border = mBorderCoordinates;
    const ClVector2d* bar = mBarCoordinates;
    QzHudDisplay::drawBox(border[0].x, border[0].y, border[1].x, border[1].y, scBorderColour, nullptr,
                          QzHudDisplay::DRAW_MODE_TEXTURE);
    QzHudDisplay::drawBox(bar[0].x, bar[0].y, bar[1].x, bar[1].y, scTrackColour, nullptr,
                          QzHudDisplay::DRAW_MODE_TEXTURE);
    // With the bar from x 160 to 1120, an amount of 0.25 puts the end of the fill at 400. At
    // amount 0 the box would have no width and is left out.
    const float filled = bar[0].x + (bar[1].x - bar[0].x) * mLoadBarAmount.load();
    if (filled > bar[0].x)
    {
        QzHudDisplay::drawBox(bar[0].x, bar[0].y, filled, bar[1].y, scFillColour, nullptr,
                              QzHudDisplay::DRAW_MODE_TEXTURE);
    }
}
} // namespace

void ClGameConsole::machineConsoleInitializeCallback()
{
    sData.mState = STATE_STATIC;
    sData.mpDynamicDrawCallback = nullptr;
    sData.mLoadBarAmount = 0.0f;
    sData.resetScreenCoordinates();
}

void ClGameConsole::machineConsoleDrawCallback(float dt)
{
    sData.draw(dt);
}

void ClGameConsole::setDynamicDrawCallback(void (*callback)(float))
{
    sData.mpDynamicDrawCallback = callback;
}

void ClGameConsole::enableDynamicDraw(bool dynamic)
{
    sData.mState = dynamic ? STATE_DYNAMIC : STATE_STATIC;
}

void ClGameConsole::resetAnimation()
{
    // State and callback stay as they are; only the fill starts over.
    sData.mLoadBarAmount = 0.0f;
}

ClGameConsole::eDrawState ClGameConsole::getState()
{
    return eDrawState(sData.mState.load());
}

float ClGameConsole::getLoadBarAmount()
{
    return sData.mLoadBarAmount.load();
}

void ClGameConsole::getBarCoordinates(ClVector2d& topLeft, ClVector2d& bottomRight)
{
    topLeft = sData.mBarCoordinates[0];
    bottomRight = sData.mBarCoordinates[1];
}

void ClGameConsole::getBorderCoordinates(ClVector2d& topLeft, ClVector2d& bottomRight)
{
    topLeft = sData.mBorderCoordinates[0];
    bottomRight = sData.mBorderCoordinates[1];
}
