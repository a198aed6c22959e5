#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/ClUtf8Ptr.h"

class ClAnimationWidget;
class ClColorModulationDecorator;
class ClImageWidget;
class ClLeafDecorator;
class ClTextWidget;
class ClTimedStateDecorator;
class InAnchor;

// A box that shows how to work a control (the camera: left, centre, right)
// as a short animation with a line of text, for a given time. It works under
// the element name "ctrlindicator".
class ClControlIndicatorWidget : public ClEmptyWidget
{
public:
    enum eCtrlIndicator
    {
        SHOW_CAMERA_CTRL = 0,
        NUM_CTRL_INDICATORS = 1,
    };
    static constexpr unsigned int scFrameCount = 4;

    ClControlIndicatorWidget();
    void tick(float machineDt, float gameDt) override;
    void deactivate() override { deinitializeDisplay(); }
    ClHashedString getElementType() const override { return scType; }
    static ClControlIndicatorWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClControlIndicatorWidget>(element);
    }
    static inline const ClHashedString scType{"ctrlindicator"};

    // Refused on a Classic Controller (the camera is its right stick) and
    // without the element.
    static bool activateIndicator(eCtrlIndicator kind, const char* id, float seconds);
    static void deactivateIndicator();

    bool openIndicator(eCtrlIndicator kind, SYMBOL id, float seconds);
    bool openIndicator(eCtrlIndicator kind, ClUtf8Ptr text, float seconds);
    bool closeIndicator();
    // False for another kind or a missing frame texture; the box then stays hidden.
    bool initializeDisplay(eCtrlIndicator kind, float seconds);
    void deinitializeDisplay();
    void reset();

    InHudElement* mpRoot = nullptr;
    ClTextWidget* mpTextWidget = nullptr;
    ClAnimationWidget* mpAnimContainer = nullptr;
    ClImageWidget* mpTextureContainer[scFrameCount] = {};
    InAnchor* mpAnimFrameAnchor = nullptr;
    ClLeafDecorator* mpLeaves = nullptr;
    ClColorModulationDecorator* mpColorModulation = nullptr;
    ClTimedStateDecorator* mpStateDecor = nullptr;
    float mWidth = 0.8f;
    float mHeight = 0.15f;
    float mPosX = 0.5f;
    float mPosY = 0.28f;
    float mTimeIn = 0.3f;
    float mTimeOut = 0.3f;
    float mTimeMsg = 0.0f;
    float mSecPerFrame = 0.3f;
    float mTimeAnimElapsed = 0.0f;
};
