/*
 * Joins the HUD's events to the book manager: focus, tick, draw and page commands are handed on,
 * while the pause state is held here as a clock freeze id. The section nodes are members whose
 * addresses go to the manager, and the control listener is registered from the constructor on.
 * Therefore destruct has to run before the widget's memory goes.
 */
#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/GameUI2/ClBookManager.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

class ClBookAction;
class ClBookTutorialAction;
class ClClosePauseMenuAction;
class ClPlayer;
class ClTriggerDecorator;

// The pause book in the HUD: it builds the level's sections, opens the book on
// a player's pause press (the game clock frozen, three sound categories
// paused) and closes it on that player's second press, carries the book's
// input actions and the navigation buttons, and hands its tick and draw to the
// book manager. It works under the element name "book".
class ClBookWidget : public ClEmptyWidget
{
public:
    // The values index mNavButtons and the row table in createNavigationHud; a new button needs a
    // value below NAV_COUNT and a row at the same position.
    enum eNavButton
    {
        NAV_PREV = 0,
        NAV_NEXT = 1,
        NAV_LEGEND = 2,
        NAV_BACK = 3,
        NAV_COUNT = 4
    };
    // Pausing and resuming walk this same table, so a category paused on opening is resumed on
    // closing.
    static constexpr int scaPausedCategories[3] = {90, 99, 100};

    ClBookWidget();
    void deactivate() override;
    void destruct() override;
    void draw() const override;
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }
    static ClBookWidget* findInstance(InHudElement* element) { return QzFindElement<ClBookWidget>(element); }
    static inline const ClHashedString scType{"book"};

    void onPause(const ClPlayer* player);
    void onListenerUpdate(const ClControlState& state);
    // Takes effect in two places: onPause refuses to open, and the next tick closes a book that is
    // already open.
    void lockPauseMenu(bool locked) { mbPauseLock = locked; }
    bool isInTutorialMode() const { return mbTutorialMode; }
    // From here on showNavHud controls the navigation root and the screen pointer again.
    void exitTutorialMode() { mbTutorialMode = false; }
    void startNotebookTutorial();
    void startLorebookTutorial();
    // The listener belongs to this widget; signalling it runs startNotebookTutorial.
    ClListener<void>& getStartTutorialListener() { return mStartTutorialListener; }
    ClListener<void>& getStartLorebookListener() { return mStartLorebookListener; }
    void applyTutorialTrigger();
    void createNavigationHud();
    void updateNavHud();
    void showNavHud(bool show);

    InHudElement* getCurrentPage() { return ClBookManager::instance().getCurrentPage(); }
    void setFocusOnRightPage() { ClBookManager::instance().setFocusOnRightPage(); }
    void setFocusOnLeftPage() { ClBookManager::instance().setFocusOnLeftPage(); }
    void flipSectionNext() { ClBookManager::instance().flipSectionNext(); }
    void flipSectionPrev() { ClBookManager::instance().flipSectionPrev(); }
    void select() { ClBookManager::instance().select(); }
    void onFocus();
    void onLostFocus();
    bool isPaused() const { return mFreezeId != ClClock::NO_REQUEST; }

    ClMethodListener<ClControlState, ClBookWidget> mControlListener{this, &ClBookWidget::onListenerUpdate};
    ClClock::RequestId mFreezeId = ClClock::NO_REQUEST;
    ClSectionNode mOptionsSectionNode;
    ClSectionNode mQuestSectionNode;
    ClSectionNode mCharacterSectionNode;
    ClSectionNode mLorebookSectionNode;
    ClDialogButton mNavButtons[NAV_COUNT];
    ClBookAction* mpBookAction = nullptr;
    ClClosePauseMenuAction* mpCloseAction = nullptr;
    InHudElement* mpNavHud = nullptr;
    bool mActive = false;
    ClTriggerDecorator* mpTutorialTrigger = nullptr;
    ClBookTutorialAction* mpTutorialAction = nullptr;
    bool mbTutorialMode = false;
    bool mbPauseLock = false;
    ClMethodListener<void, ClBookWidget> mStartTutorialListener{this, &ClBookWidget::startNotebookTutorial};
    ClMethodListener<void, ClBookWidget> mStartLorebookListener{this, &ClBookWidget::startLorebookTutorial};

private:
    // True from the constructor until destruct, so the listener is removed once even if destruct
    // runs again.
    bool mbListening = false;
};
