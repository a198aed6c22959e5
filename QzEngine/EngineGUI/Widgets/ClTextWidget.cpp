#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"

#include <algorithm>
#include <cmath>

#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzMachine/Signals/Translation/Adapters/ClBooleanProfileAdapter.h"

using Tsm = QzTextStyleManagement;

const ClHashedString ClTextWidget::scType("text");

namespace
{
// Lines this far off the display are laid out but not drawn.
constexpr float scDrawMargin = 50.0f;

// Button descriptions come from the controller of the player with the HUD focus.
ClPlayer* focusPlayer()
{
    return QzPlayerManagement::findPlayer(QzHudManagement::getFocusPlayerIndex());
}
ClStringExpander::Context textContext(const ClPlayer* player, const InStringMarkerResolver* resolver)
{
    return {player ? &player->getController() : nullptr, resolver};
}

// Measuring and drawing hold the text-style mutex, with the focus player's
// profile active meanwhile: button markup reads the control maps, whose
// profile settings follow the active profile.
class ClTextScope
{
public:
    explicit ClTextScope(const ClPlayer* player)
    {
        Tsm::lock();
        ClBooleanProfileAdapter::setActiveProfile(player ? &player->getProfile() : nullptr);
    }
    ~ClTextScope()
    {
        ClBooleanProfileAdapter::setActiveProfile(nullptr);
        Tsm::unlock();
    }
    ClTextScope(const ClTextScope&) = delete;
    ClTextScope& operator=(const ClTextScope&) = delete;
};

// True at the end of the text (the stack keeps no markup read to find out).
bool atEnd(const ClStringExpander& at, ClStringExpander::Context* context)
{
    Tsm::setMarker(Tsm::MARKER_LINE);
    ClStringExpander ahead;
    const bool end = at.getCodepoint(ahead, context) == 0;
    Tsm::unwindMarker(Tsm::MARKER_LINE);
    return end;
}
} // namespace

void ClTextWidget::setString(ClUtf8Ptr text)
{
    if (text.get() && !text.isValid())
    {
        return;
    }
    mpString = text;
    mStringId = SYMBOL_NULL;
    resetLayout();
}

void ClTextWidget::setString(SYMBOL id)
{
    setString(ClUtf8Ptr(id == SYMBOL_NULL ? nullptr : QzStringRegistry::get(id)));
    mStringId = id;
}

void ClTextWidget::setStyle(const ClTextStyle* style)
{
    mpTextStyle = style;
    resetLayout();
}

void ClTextWidget::setMarkerResolver(const InStringMarkerResolver* resolver)
{
    mpMarkerResolver = resolver;
    resetLayout();
}

void ClTextWidget::setSizeMode(eSizeMode mode)
{
    mSizeMode = mode;
    resetLayout();
}

bool ClTextWidget::clampStringLength(const ClStringExpander& origin, ClStringExpander& end,
                                     ClStringExpander::Context* context) const
{
    if (mMaxStringLength < 0)
    {
        return false;
    }
    ClStringExpander at = origin;
    for (int count = 0;; ++count)
    {
        if (count >= mMaxStringLength)
        {
            end = at;
            return true;
        }
        if (!(at < end) || at.getCodepointAndIncrement(context) == 0)
        {
            return false;
        }
    }
}

void ClTextWidget::computeSize()
{
    ClWidget::computeSize();
    if (mSizeMode == SIZEMODE_AUTOSIZE_NONE)
    {
        return;
    }
    const ClPlayer* player = focusPlayer();
    ClStringExpander::Context context = textContext(player, mpMarkerResolver);
    const ClTextScope scope(player);
    Tsm::resetStack(mpTextStyle);
    float widest = 0.0f;
    float total = 0.0f;
    for (ClStringExpander line(mpString); !line.isNull();)
    {
        if ((mTextLayout.truncates() && total >= mResolvedHeight) || atEnd(line, &context))
        {
            break;
        }
        ClStringExpander end;
        float width = 0.0f;
        float height = 0.0f;
        float ascent = 0.0f;
        mTextLayout.getLineBreak(line, end, mResolvedWidth, mResolvedHeight, width, height, ascent, &context);
        widest = std::max(widest, width);
        total += height;
        if (end == line)
        {
            break;
        }
        mTextLayout.getLineStart(end, line, &context);
    }
    switch (mSizeMode)
    {
    case SIZEMODE_AUTOSIZE_BOTH:
        setResolvedSize(widest, total);
        break;
    case SIZEMODE_AUTOSIZE_HEIGHT:
        setResolvedSize(mResolvedWidth, total);
        break;
    case SIZEMODE_AUTOSIZE_WIDTH:
        setResolvedSize(widest, mResolvedHeight);
        break;
    default:
        break;
    }
}

void ClTextWidget::draw() const
{
    if (!isVisible() || !mpString.get() || *mpString.get() == 0)
    {
        return;
    }
    const float x = getResolvedXPos();
    float y = getResolvedYPos();
    const float w = getResolvedWidth();
    const float h = getResolvedHeight();
    const float displayHeight = QzHudDisplay::getDisplayHeight();
    float used = 0.0f;
    // Asked before the text-style mutex: the HUD lock comes first.
    const float alpha = QzHudManagement::getAlphaModulation(getTopLayer());
    const ClVector3d colour = QzHudManagement::getColorModulation(getTopLayer());
    const ClPlayer* player = focusPlayer();
    ClStringExpander::Context context = textContext(player, mpMarkerResolver);
    const ClTextScope scope(player);
    Tsm::resetStack(mpTextStyle);
    Tsm::modulateAlpha(alpha);
    Tsm::modulateColor(colour);
    const ClStringExpander origin(mpString);
    for (ClStringExpander line = origin;;)
    {
        if (mTextLayout.truncates() && used >= h)
        {
            break;
        }
        Tsm::setMarker(Tsm::MARKER_LINE);
        ClStringExpander end;
        float width = 0.0f;
        float height = 0.0f;
        float ascent = 0.0f;
        mTextLayout.getLineBreak(line, end, w, h, width, height, ascent, &context);
        float left = x;
        if (mTextLayout.getJustification() == ClTextLayout::JUSTIFY_RIGHT)
        {
            left = x + w - width;
        }
        else if (mTextLayout.getJustification() == ClTextLayout::JUSTIFY_CENTER)
        {
            left = x + 0.5f * (w - width);
        }
        const bool clamped = clampStringLength(origin, end, &context);
        if (y > -scDrawMargin && y < displayHeight + scDrawMargin)
        {
            Tsm::unwindMarker(Tsm::MARKER_LINE);
            QzHudDisplay::drawString(std::floor(left), std::floor(y + ascent), line, end, &context);
        }
        // A clamped line is the last one shown, drawn or not.
        if (clamped || end == line)
        {
            break;
        }
        used += height;
        y += height;
        mTextLayout.getLineStart(end, line, &context);
        if (atEnd(line, &context) || line.isNull())
        {
            break;
        }
    }
}
