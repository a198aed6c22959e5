#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// A text field the player edits (the save slot's name).
class ClStringInputWidget : public ClEmptyWidget
{
public:
    static constexpr unsigned int scSize = 256;

    static ClStringInputWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClStringInputWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"stringinput"};

    // At most 255 bytes are kept, always terminated; null empties it.
    void setString(const char* text);
    const char* getString() const { return maBuffer; }

private:
    char maBuffer[scSize] = {};
};
