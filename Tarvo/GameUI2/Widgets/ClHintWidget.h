#pragma once
#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMath/ClColor.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/ClUtf8Ptr.h"

class ClImageWidget;
class ClRotatedImageWidget;
class ClScaleDecorator;
class ClScrollDecorator;
class ClTextWidget;
class ClTimedStateDecorator;
class ClTranslateDecorator;

class ClHintWidget;

// Select or continue dismisses the hint once it can be read.
class ClHintAction : public ClRemoveFocusAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"hint"};

    ClHintWidget* mpHint = nullptr;
};

// The one hint waiting while another is up.
struct ClHintWidgetDeferredRequest
{
    ClUtf8Ptr mRefTxtName;
    ClUtf8Ptr mRefTxtDesc;
    ClUtf8Ptr mRefTxtBtn;
    bool mbIsValid = false;
};

// A card that swings in over a darkened screen with a tutorial or help text,
// freezes the game clock and holds the player while it is up, and swings away
// on select or continue. A hint asked for while one is up follows it. It works
// under the element name "hint".
class ClHintWidget : public ClEmptyWidget
{
public:
    ClHintWidget();
    void deactivate() override;
    void draw() const override;
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scTypeString; }
    static ClHintWidget* findInstance(InHudElement* element) { return QzFindElement<ClHintWidget>(element); }
    static inline const ClHashedString scTypeString{"hint"};
    static inline const ClHashedString& scType = scTypeString;

    // The element "hint", or null.
    static ClHintWidget* findNamed();
    // On the element "hint"; nothing without one.
    static void activateHintMessageBox(const char* id);
    static void onTutorialEvent(const char* id);
    static void onTutorialEventMoveUnlocked(SYMBOL title, SYMBOL move);
    // Told once when the last waiting hint has been dismissed.
    static void setClosingCallback(ClListener<void>* callback);

    bool openHintItem(SYMBOL title, SYMBOL text, SYMBOL prompt);
    // False when the hint waits (or is dropped: one waits at most).
    bool openHintItem(ClUtf8Ptr title, ClUtf8Ptr text, ClUtf8Ptr prompt);
    bool closeHintItem();
    bool canOpen() const { return mFreezeId == ClClock::NO_REQUEST; }
    bool isClosing() const;
    void setHintPersistentInputs();
    void clearHintPersistentInputs();
    void reset();

    bool isReadable() const;
    bool isCardVisible() const;
    const char* getText() const;

    ClClock::RequestId mFreezeId = ClClock::NO_REQUEST;
    InHudElement* mpHintBox = nullptr;
    ClTextWidget* mpHintTextName = nullptr;
    ClTextWidget* mpHintTextDesc = nullptr;
    ClTextWidget* mpTextBtn = nullptr;
    ClImageWidget* mpBackgroundDimmer = nullptr;
    ClScaleDecorator* mpHintScale = nullptr;
    ClTranslateDecorator* mpHintTrans = nullptr;
    ClScrollDecorator* mpScrollDecor = nullptr;
    ClTimedStateDecorator* mpStateDecor = nullptr;
    float mHintRotation = -3.1415927f;
    float mHintTimeIn = 0.6f;
    float mHintTimeOut = 0.6f;
    float mHintScrollTime = 4.0f;
    float mHintWidth = 0.45f;
    float mHintHeight = 0.5f;
    float mHintPosX = 0.45f;
    float mHintPosY = 0.5f;
    ClMethodListener<void, ClHintWidget> mClosingListener{this, &ClHintWidget::onClosing};
    ClListener<void>* mClosingCallback = nullptr;

    static const char* const mpcBlankString;
    static inline const char* const scHintStart = "HintStart";
    static inline const char* const scHintEnd = "HintEnd";
    static const ClColor scCardColor;
    static ClHintWidgetDeferredRequest smDeferredRequest;

private:
    void onClosing();
    void initialize();
    // The swing in, from the start.
    void comeIn();
    void setTexts(ClUtf8Ptr title, ClUtf8Ptr text, ClUtf8Ptr prompt);
    ClRotatedImageWidget* card() const;
    void releaseHold();
};
