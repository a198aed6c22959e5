#pragma once
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzMath/ClSymbol.h"

class ClTextWidget;
class ClTextureAsset;

// The pause book's pop-up card: a title, a scrolling text, an optional picture
// and a back legend. Back closes it and gives the focus back to the book. It
// works under the element name "bookcard".
class ClBookCardWidget : public ClImageWidget
{
public:
    static constexpr float scTextWidth = 0.9f;
    static constexpr float scTextWidthBesidePicture = 0.55f;
    static constexpr float scPictureHeight = 0.4f;

    ClBookCardWidget();
    ClHashedString getElementType() const override { return scType; }
    static ClBookCardWidget* findInstance(InHudElement* element) { return QzFindElement<ClBookCardWidget>(element); }
    static inline const ClHashedString scType{"bookcard"};

    void openCard(const char* title, const char* text);
    void openCard(const char* title, const char* text, ClTextureAsset* picture);
    void openCard(SYMBOL title, SYMBOL text);

    ClTextWidget* mpTitleWidget = nullptr;
    ClTextWidget* mpTextWidget = nullptr;
    ClTextWidget* mpBackButtonWidget = nullptr;
    ClImageWidget* mpIconWidget = nullptr;
};
