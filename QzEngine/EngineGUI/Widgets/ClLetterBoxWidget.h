#pragma once
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClScaleDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

// Black bars that slide in at the top and bottom of the screen while any
// user asks for them, each user asking for one of three bar modes.
class ClLetterBoxWidget : public ClWidget
{
public:
    enum eLetterBoxMode
    {
        LETTERBOX_CINEMATIC = 0,
        LETTERBOX_INSTANT = 1,
        LETTERBOX_DIALOG = 2,
        LETTERBOX_MODE_COUNT = 3,
    };

    ClLetterBoxWidget();
    void draw() const override {}
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }

    void showBarMode(eLetterBoxMode mode);
    // Never below no request.
    void hideBarMode(eLetterBoxMode mode);
    float getBarSize() const { return mCurrentSize; }
    const ClImageWidget& getTopBar() const { return *mpTopBar; }

    // On the widget registered as "letterbox"; nothing without one.
    static void showBars(eLetterBoxMode mode);
    static void hideBars(eLetterBoxMode mode);

    static ClLetterBoxWidget* findInstance(InHudElement* element) { return QzFindElement<ClLetterBoxWidget>(element); }
    static const ClHashedString scType;

private:
    struct ClBar
    {
        ClImageWidget mImage;
        ClScaleDecorator mScale;
        ClColorModulationDecorator mColor;
        ClParentAnchor mAnchor;
    };
    void startBarsMoving();

    int maRequestCounts[LETTERBOX_MODE_COUNT] = {};
    int mActiveMode = LETTERBOX_CINEMATIC;
    ClImageWidget* mpTopBar = nullptr;
    ClImageWidget* mpBottomBar = nullptr;
    float mTransitionTime = 0.1f;
    float mCurrentSize = 0.0f;
    ClBar maBars[2];
    ClParentAnchor mAnchor;
};
