#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/GameUI2/ClStringMarkerResolver.h"

class ClColorModulationDecorator;
class ClLeafDecorator;
class ClTextWidget;

// The in-level message band: it grows in behind a leaf border while a message
// is set, shows one string (a subject word spliced in where it is marked)
// and shrinks away when the message is cleared or its game time runs out.
class ClMessageBoxWidget : public ClWidget
{
public:
    static constexpr unsigned int scSubjectSize = 64;

    ClMessageBoxWidget();
    void draw() const override {}
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }
    static ClMessageBoxWidget* findInstance(InHudElement* element) { return QzFindElement<ClMessageBoxWidget>(element); }
    static inline const ClHashedString scType{"messagebox"};

    // No time limit until setMessageTime.
    void setMessage(SYMBOL id);
    void setMessageTime(float seconds) { mTimeOut = seconds; }
    void clearMessage() { mMessageActive = false; }
    void setSubject(SYMBOL id);
    const char* getSubject() const { return mResolver.maSlots[0].maText; }

    ClStringMarkerResolver<1, scSubjectSize> mResolver;
    ClTextWidget* mpMessage = nullptr;
    ClLeafDecorator* mpLeaves = nullptr;
    ClColorModulationDecorator* mpColorModulation = nullptr;
    InHudElement* mpMessageHolder = nullptr;
    float mTimeOut = -1.0f;
    float mMessageDeployment = 0.0f;
    bool mMessageActive = false;
};
