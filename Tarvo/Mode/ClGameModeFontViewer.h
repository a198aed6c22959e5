#pragma once
#include "Tarvo/Mode/ClGameMode.h"

class ClImageWidget;
class ClTextStyle;
class ClTextWidget;

// The font viewer (viewer name "font"): a box with a sample text and the
// current font's glyph page on a grey screen. It never finishes.
class ClGameModeFontViewer : public ClGameMode
{
public:
    void enter() override;
    bool tick() override;

    const ClImageWidget* getBox() const { return mpBox; }
    const ClTextWidget* getSampleText() const { return mpSampleText; }
    const ClImageWidget* getRawImage() const { return mpRawImage; }

private:
    const ClTextStyle* mTextStyle = nullptr;
    ClImageWidget* mpBox = nullptr;
    ClTextWidget* mpSampleText = nullptr;
    ClImageWidget* mpRawImage = nullptr;
};
