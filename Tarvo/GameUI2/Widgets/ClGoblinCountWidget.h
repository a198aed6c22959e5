#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMath/ClSymbol.h"

class ClColorModulationDecorator;
class ClImageWidget;
class ClTextWidget;
class ClTimedStateDecorator;
class ClTranslateDecorator;

// A box sliding in from the right with a live count out of a total, both
// read from the store keys the level script names ("goblincount").
class ClGoblinCountWidget : public ClEmptyWidget
{
public:
    static constexpr unsigned int scMessageSize = 32;

    ClGoblinCountWidget();
    static ClGoblinCountWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClGoblinCountWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"goblincount"};
    void tick(float machineDelta, float gameDelta) override;

    // On the element "goblincount" (nothing without one); the keys of the
    // count and of the total, kept as the script's last request either way.
    static void activateGoblinCountBox(SYMBOL countKey, SYMBOL totalKey);
    static void deactivateGoblinCountBox();
    static bool isGoblinCountBoxOpen(SYMBOL* countKey = nullptr, SYMBOL* totalKey = nullptr);

    bool openGoblinCount(SYMBOL countKey, SYMBOL totalKey);
    // Only once the box is in and readable.
    bool closeGoblinCount();
    void initializeDisplay();
    void reset();

    const char* getMessage() const { return mszMsg; }
    bool isCountVisible() const;
    bool isBoxVisible() const;
    ClTimedStateDecorator* getStateDecorator() const { return mpStateDecor; }

private:
    const char* mpSeparator = "/";
    char mszMsg[scMessageSize] = {};
    ClImageWidget* mpBoxElement = nullptr;
    ClTextWidget* mpTextWidget = nullptr;
    ClTranslateDecorator* mpTransDecor = nullptr;
    ClTimedStateDecorator* mpStateDecor = nullptr;
    ClColorModulationDecorator* mpColorModulation = nullptr;
    float mWidth = 0.16f;
    float mHeight = 0.15f;
    float mPosX = 0.77f;
    float mPosY = 0.32f;
    float mTimeIn = 0.5f;
    float mTimeOut = 0.5f;
    SYMBOL mpsProgress = SYMBOL_NULL;
    SYMBOL mpsMaxProgress = SYMBOL_NULL;
};
