/*
 * Declares a page where a list's index change travels through a member listener to
 * updateIconAndText(), and the chosen move record is kept for callers to read.
 */
#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/GameUI2/Widgets/ClAttackListDataSource.h"

class ClCharacterMoveRecord;
class ClFocusColorLerpAction;
class ClImageWidget;
class ClScrollListWidget;

// The character section's left page: the pausing character's moves, each with
// the count that unlocks it.
class ClInventoryPageLeftWidget : public ClEmptyWidget
{
public:
    static constexpr unsigned int scVisibleLines = 5;
    static constexpr unsigned int scListItems = 7;

    ClInventoryPageLeftWidget();
    // Does nothing per frame; the declared ways to change the page are direct calls and the
    // listener.
    void tick(float, float) override {}
    ClHashedString getElementType() const override { return scType; }
    static ClInventoryPageLeftWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClInventoryPageLeftWidget>(element);
    }
    static inline const ClHashedString scType{"inventorypageleft"};

    void onEnter();
    void activatePage();
    void deactivatePage();
    // The record starts out null, so callers must be ready for no selection.
    const ClCharacterMoveRecord* getSelectedMoveRecord() const { return mpCurMoveRecord; }
    // Exists to fit the listener's callback form; code that holds a plain index can call
    // updateIconAndText() directly.
    void indexChangedListener(const int& index) { updateIconAndText(index); }
    void updateIconAndText(int index);

    const ClCharacterMoveRecord* mpCurMoveRecord = nullptr;
    ClScrollListWidget* mpList = nullptr;
    ClAttackListDataSource mAttackSource;
    ClImageWidget* mpWeaponIcon = nullptr;
    // Bound to this object, so it must not be notified after the page is gone.
    ClMethodListener<int, ClInventoryPageLeftWidget> mListener{this, &ClInventoryPageLeftWidget::indexChangedListener};
    ClFocusColorLerpAction* mpColorLerp = nullptr;
};
