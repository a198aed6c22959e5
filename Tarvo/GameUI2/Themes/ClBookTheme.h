#pragma once
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

// The pause book's pages. Its look joins with the pause book's work; until
// then it is the base theme with the right-page frame it adds.
class ClBookTheme : public ClMenuTheme
{
public:
    static ClBookTheme& instance();

    // A frame for the right-hand page, of that size.
    virtual InHudElement* assembleRightPageFrame(float width, float height) const;
};
