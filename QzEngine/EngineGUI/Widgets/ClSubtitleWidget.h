#pragma once
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMath/ClColor.h"
#include "QzMath/ClHashedString.h"

class ClSubtitlesAsset;
class ClTextWidget;

// Two subtitle lines, slot 0 at the bottom of the widget and slot 1 at its
// top, shown from their start until the widget's own clock (game time)
// reaches their stop. Entries come from a subtitle asset or are added one by
// one; with "always shown only", entries without that flag stay hidden.
class ClSubtitleWidget : public ClWidget
{
public:
    static constexpr int scSlotCount = 2;

    struct Slot
    {
        // The text of the string id, shown until the stop (start + 0.25 s + 0.1 s
        // a code point when the stop is not after the start).
        void enable(SYMBOL id, float start, float stop, const ClColor& background);
        void clear();
        // Hides the line once the clock reaches its stop.
        void tick(float time);
        bool isInUse() const;

        // No box behind the line.
        static const ClColor sTransparent;

        ClColor mBackgroundColor{{0, 0, 0, 0}};
        ClTextWidget* mpText = nullptr;
        float mStartTime = 0.0f;
        float mStopTime = 0.0f;
    };

    ClSubtitleWidget();
    ~ClSubtitleWidget() override = default;

    // The line texts (children, in the "Subtitle" style); the factory gives them.
    void setSlotText(int slot, ClTextWidget* text);

    void draw() const override;
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }

    void setSubtitleAsset(const ClSubtitlesAsset* subtitles) { mpSubtitles = subtitles; }
    void reset();
    // A start below 0 is now; false for a slot above 1.
    bool addSubtitle(SYMBOL id, int slot, float start, float stop, const ClColor& background);
    void setShowAlwaysShownOnly(bool only) { mShowAlwaysShownOnly = only; }
    float getTime() const { return mTime; }
    const Slot& getSlot(int slot) const { return maSlot[slot]; }

    static ClSubtitleWidget* findInstance(InHudElement* element) { return QzFindElement<ClSubtitleWidget>(element); }
    static const ClHashedString scType;

private:
    const ClSubtitlesAsset* mpSubtitles = nullptr;
    float mTime = 0.0f;
    Slot maSlot[scSlotCount];
    bool mShowAlwaysShownOnly = false;
    // Bottom centre on bottom centre, top centre on top centre.
    ClParentAnchor maAnchor[scSlotCount];
};
