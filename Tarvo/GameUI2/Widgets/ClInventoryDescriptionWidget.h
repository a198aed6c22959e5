/*
 * Declares an empty widget around one text and its scroller, changed through a single call that
 * takes a string id.
 */
#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMath/ClSymbol.h"

class ClScrollDecorator;
class ClTextWidget;

// The description of the line highlighted on the character section's right page.
class ClInventoryDescriptionWidget : public ClEmptyWidget
{
public:
    ClInventoryDescriptionWidget();
    ClHashedString getElementType() const override { return scType; }
    static ClInventoryDescriptionWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClInventoryDescriptionWidget>(element);
    }
    static inline const ClHashedString scType{"inventorydescription"};

    void setStringBySymbol(SYMBOL id);

    // Both are null when they couldn't be created; test them before use.
    ClTextWidget* mpTextWidget = nullptr;
    ClScrollDecorator* mpScroller = nullptr;
};
