#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMath/ClSymbol.h"

class ClImageWidget;
class ClTextWidget;
class ClTextureAsset;

// The small box at the bottom left with an item's icon, its count and an
// optional line. The player's ranged weapon shows it untimed with its
// ammunition; a collected item pops it up for a few seconds of game time.
class ClCollectibleCounterWidget : public ClWidget
{
public:
    static constexpr int scMaxCountables = 16;
    static constexpr unsigned int scTextSize = 8;

    struct CountableItem
    {
        SYMBOL mItem = SYMBOL_NULL;
        ClTextureAsset* mpIcon = nullptr;
    };

    ClCollectibleCounterWidget();

    static ClCollectibleCounterWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClCollectibleCounterWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"collectiblecounter"};

    // On the element "collectiblecounter", untimed until hidden; nothing without one.
    static void showCollectibleCounter(SYMBOL item, int count, bool showText);
    static void hideCollectibleCounter();
    // The icon of an item of the table, null for any other item.
    static ClTextureAsset* getIconTexture(SYMBOL item);

    // Its children draw it.
    void draw() const override {}
    void tick(float machineDt, float gameDt) override;
    // A negative count shows the icon alone.
    void setItemCount(SYMBOL item, int count);
    void setMessageTime(float timeOut, float delay)
    {
        mTimeOut = timeOut;
        mDelay = delay;
    }
    void showAmmoChangeText(bool show);
    // Back to the timed default.
    void onDeactivate();

    const char* getCountText() const { return mTextBuf; }
    ClImageWidget* getIcon() const { return mpIcon; }
    ClTextWidget* getInfoText() const { return mpInfoText; }
    int getCountableCount() const { return mNumCountables; }
    bool usesTimer() const { return mbUseTimer; }
    float getTimeOut() const { return mTimeOut; }

private:
    CountableItem maCountable[scMaxCountables];
    int mNumCountables = 0;
    char mTextBuf[scTextSize] = {};
    ClTextWidget* mpCountText = nullptr;
    ClTextWidget* mpInfoText = nullptr;
    ClImageWidget* mpIcon = nullptr;
    float mTimeOut = -1.0f;
    float mDelay = 0.0f;
    bool mbUseTimer = true;
    bool mbAmmoChangeText = false;
};
