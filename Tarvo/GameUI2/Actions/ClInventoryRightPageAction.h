/*
 * Declares the selection state of a seven-line page: parallel arrays hold each line's validity,
 * description and title, and one index runs through all of them. The setters drop a line number
 * outside 0 to 6, and the getters answer SYMBOL_NULL for an index outside it.
 */
#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"
#include "QzMath/ClSymbol.h"

class ClInventoryPageRightWidget;
class ClWidget;
class InAnchor;
class InHudElement;

// The line selection of the character section's right page: next and
// previous skip the lines that hold nothing, and the pointer picks a line.
class ClInventoryRightPageAction : public ClHudAction
{
public:
    static constexpr int scLineCount = 7;

    ClInventoryRightPageAction();
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"inventoryrightaction"};

    void setPage(ClInventoryPageRightWidget* page) { mpPage = page; }
    void setSymbol(int line, SYMBOL description);
    void setTitle(int line, SYMBOL title);
    void setValidity(int line, bool valid);
    SYMBOL getCurrentDesc() const { return inRange(mCurrentIndex) ? maSymbols[mCurrentIndex] : SYMBOL_NULL; }
    SYMBOL getCurrentTitle() const { return inRange(mCurrentIndex) ? maTitleSymbols[mCurrentIndex] : SYMBOL_NULL; }
    int getCurrentIndex() const { return mCurrentIndex; }
    bool scanForward();
    bool scanBackward();
    void activate();
    void deactivate();
    void setHighlight(bool on);
    bool setHighlightByWidget(InHudElement* element, bool on);

    // Null when the theme supplied no selector.
    ClWidget* mpHighlightWidget = nullptr;
    InAnchor* mpHighlightAnchor = nullptr;
    // Set from outside through setPage(); while null, no line can be highlighted.
    ClInventoryPageRightWidget* mpPage = nullptr;
    int mCurrentIndex = 0;
    bool mbActive = false;
    // Lines start out invalid, so the scans and the pointer skip them until setValidity() is
    // called.
    bool mabValid[scLineCount] = {};
    SYMBOL maSymbols[scLineCount] = {};
    SYMBOL maTitleSymbols[scLineCount] = {};

private:
    static bool inRange(int line) { return line >= 0 && line < scLineCount; }
};
