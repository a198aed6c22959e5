#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMath/ClColor.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/ClUtf8Ptr.h"
#include "Tarvo/DB/ClDB.h"

class ClColorModulationDecorator;
class ClImageWidget;
class ClListWidget;
class ClScaleDecorator;
class ClScrollDecorator;
class ClTextWidget;
class ClTimedStateDecorator;
class ClTranslateDecorator;
class ClTriggerDecorator;
class InAnchor;

// Types a line on: one more character whenever the time typed reaches it, at
// most one a tick, fading the line in as it goes.
class ClDialogTextDecorator : public ClDecorator
{
public:
    // A colour modulation goes around it at once: the fade.
    explicit ClDialogTextDecorator(InHudElement* wrapped);
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }

    void setString(ClUtf8Ptr text);
    void resetCurTime();
    bool isTextDisplayComplete() const { return mCurLength == mTotalLength; }
    unsigned int getCurLength() const { return mCurLength; }

    static ClDialogTextDecorator* findInstance(InHudElement* element)
    {
        return QzFindElement<ClDialogTextDecorator>(element);
    }
    static inline const ClHashedString scType{"dialogtext"};

    ClColorModulationDecorator* mpColorModulation = nullptr;
    float mCurTime = 0.0f;
    float mPrintSpeed = 45.0f;
    unsigned int mCurLength = 0;
    unsigned int mTotalLength = 0;

private:
    // The fade and the text's cut-off for the characters shown.
    void apply();
};

class ClDialogWidget;

// The conversation box's input: select confirms, the rest moves the options.
class ClDialogAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"dialog"};

    ClDialogWidget* mpDialog = nullptr;
};

// The conversation box at the bottom of the screen: it zooms open, types each
// line on, shows the continue prompt once a line is typed and has been up for
// a second, and offers up to four answers. It works under the element name
// "dialog".
class ClDialogWidget : public ClWidget
{
public:
    static constexpr unsigned int scOptionCount = 4;

    ClDialogWidget();
    void draw() const override {}
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }
    static ClDialogWidget* findInstance(InHudElement* element) { return QzFindElement<ClDialogWidget>(element); }
    static inline const ClHashedString scType{"dialog"};

    void setString(SYMBOL id);
    void setString(ClUtf8Ptr text);
    void setStringTable(ClDB::ClArray<const char*>* table) { mapLocalizedStringIDs = table; }
    void showOptionsWidget();
    void hideOptionsWidget();
    void onActivateDialog();
    void onDeactivateDialog();
    void onAbortDialog();
    void onSelected();
    void onTriggered(int mask);
    void reset();

    // What a player sees: the line's text, whether the prompt and the options show.
    const char* getText() const;
    bool isPromptVisible() const;
    bool isBoxVisible() const;
    // Opening or being read: the box is up for the conversation.
    bool isOpen() const;
    unsigned int getShownOptionCount() const { return mShownOptionCount; }

    ClImageWidget* mpParentWidget = nullptr;
    ClScaleDecorator* mpScaleDecor = nullptr;
    ClTranslateDecorator* mpTransDecor = nullptr;
    ClTriggerDecorator* mpDialogTrigger = nullptr;
    ClListWidget* mpListWidget = nullptr;
    ClTextWidget* mpListItems[scOptionCount] = {};
    InAnchor* mpListItemAnchors[scOptionCount] = {};
    InHudElement* mpListSelector = nullptr;
    ClTriggerDecorator* mpListTrigger = nullptr;
    ClTimedStateDecorator* mpStateDecor = nullptr;
    ClTextWidget* mpTextWidget = nullptr;
    ClTextWidget* mpBtnWidget = nullptr;
    ClDialogTextDecorator* mpTextDecor = nullptr;
    ClScrollDecorator* mpScrollDecor = nullptr;
    bool mbShowingOptions = false;
    ClDB::ClArray<const char*>* mapLocalizedStringIDs = nullptr;
    float mTimeIn = 0.44f;
    float mTimeOut = 0.44f;
    float mWidth = 0.48f;
    float mHeight = 0.33f;
    float mPosX = 0.24f;
    float mPosY = 0.55f;
    float mTimeMsgScroll = 4.0f;

    static const char* const mpcBlankString;
    static const ClColor scCardColor;

private:
    void createList();
    InHudElement* createListItem(ClHudAction* action, unsigned int stringId, float y);
    // The options as many as there are lines for.
    unsigned int mShownOptionCount = 0;
};
