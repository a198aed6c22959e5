#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMath/ClColor.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/ClUtf8Ptr.h"

class ClImageWidget;
class ClScaleDecorator;
class ClScrollDecorator;
class ClTextWidget;
class ClTimedStateDecorator;
class ClTranslateDecorator;

// A message in the lower middle of the screen for a given time: it zooms open,
// shows its text (and a title) and zooms shut by itself; a time of 0 keeps it
// up until it is closed. It takes no input. It works under the element name
// "alertmsg".
class ClAlertMessageWidget : public ClEmptyWidget
{
public:
    ClAlertMessageWidget();
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }
    static ClAlertMessageWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClAlertMessageWidget>(element);
    }
    static inline const ClHashedString scType{"alertmsg"};

    // On the element "alertmsg"; nothing without one.
    static void activateAlertMessageBox(const char* id, float seconds);
    static void deactivateAlertMessageBox();

    bool openAlertItem(SYMBOL id, float seconds);
    bool openAlertItem(ClUtf8Ptr text, float seconds);
    void setTitleText(SYMBOL id);
    bool closeAlertItem();
    void initializeDisplay(float seconds);
    void reset();

    const char* getText() const;
    bool isTextVisible() const;
    bool isBoxVisible() const;

    ClImageWidget* mpBoxElement = nullptr;
    ClTextWidget* mpTextWidget = nullptr;
    ClScaleDecorator* mpScaleDecor = nullptr;
    ClTranslateDecorator* mpTransDecor = nullptr;
    ClTimedStateDecorator* mpStateDecor = nullptr;
    ClScrollDecorator* mpScrollDecor = nullptr;
    ClTextWidget* mpTitleWidget = nullptr;
    float mWidth = 0.5f;
    float mHeight = 0.18f;
    float mPosX = 0.24f;
    float mPosY = 0.625f;
    float mTimeIn = 0.3f;
    float mTimeOut = 0.3f;
    float mTimeMsg = 0.0f;
    float mTimeMsgScroll = 4.0f;
    bool mbUsingCtrlIndicator = false;

    static const char* const mpcBlankString;
    static const ClColor scAlertBackColor;
};
