/*
 * Declares a page whose line numbers run through both groups, sprites first, and whose arrays are
 * split by group. Anything that takes a line must therefore subtract scSpriteLines before indexing
 * a collectible array.
 */
#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMath/ClSymbol.h"

class ClBufferedTextWidget;
class ClFocusColorLerpAction;
class ClImageWidget;
class ClInventoryRightPageAction;
class ClTextStyle;
class ClTextWidget;

// The character section's right page: the three sprite slots of the player's
// sprite inventory and the counts of four collectibles, one line each.
class ClInventoryPageRightWidget : public ClEmptyWidget
{
public:
    static constexpr int scSpriteLines = 3;
    static constexpr int scCollectibleLines = 4;

    ClInventoryPageRightWidget();
    ClHashedString getElementType() const override { return scType; }
    static ClInventoryPageRightWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClInventoryPageRightWidget>(element);
    }
    static inline const ClHashedString scType{"inventorypageright"};

    // The name of the pausing player's character record, or "Tavik".
    static const char* pausingCharacterName();

    // Reads the store and rewrites the lines; counts changed later do not appear until it is
    // called again.
    void onEnter();
    void activatePage();
    void deactivatePage();
    SYMBOL getCurrentTitle() const;
    SYMBOL getCurrentDesc() const;
    // May return null, both for a line out of range and for a widget that was not created.
    InHudElement* getHighlightByIndex(int line);
    void lineChanged(int line);
    void setSpriteLine(int spriteType, int line);
    void createSpriteLine(const ClTextStyle* style, float y, int line);
    void createCollectibleLine(const ClTextStyle* style, const char* title, const char* icon, int line, float y);

    // Indexed by line number directly.
    ClTextWidget* pSpriteTextWidget[scSpriteLines] = {};
    ClImageWidget* pSpriteIconWidget[scSpriteLines] = {};
    ClBufferedTextWidget* pCollectibleCountTextWidget[scCollectibleLines] = {};
    ClTextWidget* pCollectibleNameTextWidget[scCollectibleLines] = {};
    ClInventoryRightPageAction* mpAction = nullptr;
    ClFocusColorLerpAction* mpSpriteColorLerp = nullptr;
    ClFocusColorLerpAction* mpCollectionColorLerp = nullptr;
    // The line last given to lineChanged(). Starting at 0 means the sprite group counts as the
    // previous one at the first call.
    int mLastLine = 0;

private:
    InHudElement* mpSpriteFrame = nullptr;
    InHudElement* mpCollectionFrame = nullptr;
};
