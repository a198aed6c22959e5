#include "QzEngine/EngineGUI/Widgets/ClSubtitleWidget.h"

#include "QzEngine/Assets/ClSubtitlesAsset.h"
#include "QzEngine/EngineGUI/ClSubtitlesHeader.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"

const ClHashedString ClSubtitleWidget::scType("subtitlewidget");
const ClColor ClSubtitleWidget::Slot::sTransparent{{0, 0, 0, 0}};

namespace
{
constexpr float scSize = 0.8f;
constexpr float scBaseDuration = 0.25f;
constexpr float scDurationPerCodepoint = 0.1f;
constexpr float scBoxMargin = 2.0f;
const ClColor scBackground{{0, 0, 0, 200}};
} // namespace

void ClSubtitleWidget::Slot::enable(SYMBOL id, float start, float stop, const ClColor& background)
{
    mBackgroundColor = background;
    const char* text = QzStringRegistry::get(id);
    if (mpText)
    {
        mpText->setString(text);
        mpText->setVisible(true);
    }
    if (stop <= start)
    {
        stop = start + scBaseDuration + scDurationPerCodepoint * float(ClUtf8Ptr(text).getLength());
    }
    mStartTime = start;
    mStopTime = stop;
}

void ClSubtitleWidget::Slot::clear()
{
    if (mpText)
    {
        mpText->setVisible(false);
    }
}

void ClSubtitleWidget::Slot::tick(float time)
{
    if (isInUse() && mStopTime <= time)
    {
        clear();
    }
}

bool ClSubtitleWidget::Slot::isInUse() const
{
    return mpText && mpText->isVisible();
}

ClSubtitleWidget::ClSubtitleWidget()
{
    setWidth(scSize);
    setHeight(scSize);
    maAnchor[0].setChildXPos(0.5f);
    maAnchor[0].setChildYPos(1.0f);
    maAnchor[0].setParentXPos(0.5f);
    maAnchor[0].setParentYPos(1.0f);
    maAnchor[1].setChildXPos(0.5f);
    maAnchor[1].setParentXPos(0.5f);
}

void ClSubtitleWidget::setSlotText(int slot, ClTextWidget* text)
{
    if (slot < 0 || slot >= scSlotCount || !text)
    {
        return;
    }
    maSlot[slot].mpText = text;
    text->setStyle(QzTextStyleManagement::getByName("Subtitle"));
    text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
    addChild(text, &maAnchor[slot]);
    maSlot[slot].clear();
}

void ClSubtitleWidget::reset()
{
    mTime = 0.0f;
    for (Slot& slot : maSlot)
    {
        slot.clear();
    }
}

bool ClSubtitleWidget::addSubtitle(SYMBOL id, int slot, float start, float stop, const ClColor& background)
{
    if (slot < 0 || slot >= scSlotCount)
    {
        return false;
    }
    maSlot[slot].enable(id, start < 0.0f ? mTime : start, stop, background);
    return true;
}

void ClSubtitleWidget::tick(float machineDt, float gameDt)
{
    ClWidget::tick(machineDt, gameDt);
    const float previous = mTime;
    mTime += gameDt;
    if (mpSubtitles)
    {
        unsigned int index = 0;
        while (const ClSubtitlesEntry* entry = mpSubtitles->getEntry(previous, mTime, index, mShowAlwaysShownOnly))
        {
            addSubtitle(SYMBOL(entry->mString.get()), entry->mSlot, entry->mOn.get(), entry->mOff.get(),
                        entry->mDrawBackground ? scBackground : Slot::sTransparent);
        }
    }
    for (Slot& slot : maSlot)
    {
        slot.tick(mTime);
    }
}

void ClSubtitleWidget::draw() const
{
    for (const Slot& slot : maSlot)
    {
        if (!slot.isInUse() || slot.mBackgroundColor.maRgba[3] < 1)
        {
            continue;
        }
        const ClTextWidget& text = *slot.mpText;
        const float x = text.getResolvedXPos();
        const float y = text.getResolvedYPos();
        QzHudDisplay::drawBox(x - scBoxMargin, y - scBoxMargin, x + text.getResolvedWidth() + scBoxMargin,
                              y + text.getResolvedHeight() + scBoxMargin, slot.mBackgroundColor, nullptr,
                              QzHudDisplay::DRAW_MODE_TEXTURE);
    }
}
