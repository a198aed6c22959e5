#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

class ClFocusColorLerpAction;
class ClScrollListWidget;
class InHudElement;

// What the quest book's two pages share: the scroll list on the page with its
// rows (a tick or box icon, then the text), the rows' fill and the focus tint.
namespace QzQuestPages
{
struct ClListSetup
{
    const char* mpTitle;
    unsigned int mVisibleRows;
    unsigned int mRowCount;
    float mIconHeight;
    // Back closes the page's subtree (the left page).
    bool mbDeactivateOnBack;
    // The pointer may highlight the list (the right page).
    bool mbHighlightable;
};

// Title, list and rows on `page`; the list goes to *list, the focus tint to
// *lerp (each null when it could not be made).
void build(ClEmptyWidget* page, const ClListSetup& setup, ClScrollListWidget** list, ClFocusColorLerpAction** lerp);

// One row: grey with a tick when `done`, else the list style with an empty box;
// past the end (`inList` false) the text is emptied first. With `hasPage` the
// text is `entry` and the icon shows exactly when there is one.
void fillRow(InHudElement* row, bool inList, bool done, bool hasPage, const char* entry);

// The tint for focus got or lost, and the list's selector shown or hidden.
void setActive(ClFocusColorLerpAction* lerp, ClScrollListWidget* list, bool active);

// Either page: its list and the list's focus tint, made by `build`.
class ClPage : public ClEmptyWidget
{
public:
    void activatePage() { setActive(mpColorLerp, mpList, true); }
    void deactivatePage() { setActive(mpColorLerp, mpList, false); }

    ClScrollListWidget* mpList = nullptr;
    ClFocusColorLerpAction* mpColorLerp = nullptr;
};
} // namespace QzQuestPages
