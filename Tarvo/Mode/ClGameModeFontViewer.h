#pragma once
#include "Tarvo/Mode/ClGameMode.h"

class ClTextStyle;

// The font viewer (viewer name "font"): a box with a sample text and the
// current font's glyph page on a grey screen. It never finishes.
class ClGameModeFontViewer : public ClGameMode
{
public:
    void enter() override;
    bool tick() override;

private:
    const ClTextStyle* mTextStyle = nullptr;
};
