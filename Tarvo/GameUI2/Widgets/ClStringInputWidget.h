#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

// A text field the player edits (the save slot's name).
class ClStringInputWidget : public ClWidget
{
public:
    static constexpr unsigned int scSize = 64;

    static ClStringInputWidget* findInstance(ClWidget* element) { return dynamic_cast<ClStringInputWidget*>(element); }

    void setString(const char* text);
    const char* getString() const { return maText; }

private:
    char maText[scSize] = {};
};
