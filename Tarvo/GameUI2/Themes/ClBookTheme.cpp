/*
 * Builds the pause book's widgets on top of ClMenuTheme, from colours and text style names set in
 * the constructor. Textured parts other than the list pointer come from the local image() helper,
 * which reports a failed creation and returns null, so its callers pass null on or skip the part.
 * The scroll list takes the base theme's list and adds two arrows bound to its scroll interface.
 * Anchors are given as fractions: the first pair names a point on the element, the second the
 * point of the parent it sits on.
 */
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"

#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameUI2/Decorators/ClBookScrollButtonDecorator.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

namespace
{
ClImageWidget* image(const char* texture, float width, float height, const ClColor& colour, bool noAlpha)
{
    ClImageWidget* const widget = QzWidgetBuild::widget<ClImageWidget>(QzWidgetBuild::elements().createImageWidget());
    if (!widget)
    {
        ClDevConsole::printf("ClBookTheme: {rERROR}: out of interface memory for \"%s\"\n", texture);
        return nullptr;
    }
    QzWidgetBuild::setTexture(widget, texture);
    widget->setWidth(width);
    widget->setHeight(height);
    widget->setColor(colour);
    if (noAlpha)
    {
        widget->setDrawMode(QzHudDisplay::DRAW_MODE_TEXTURE_NO_ALPHA);
    }
    return widget;
}

struct ClAnchorRow
{
    // Bits of the button kinds that share this position.
    unsigned int mKinds;
    // Element x and y, then parent x and y: {0.0, 1.0, 0.02, 0.95} puts the button's lower left
    // corner 2 % across and 95 % down.
    float maAnchor[4];
};

constexpr ClAnchorRow scaButtonAnchors[] = {
    {0x1 | 0x2 | 0x8 | 0x10 | 0x20, {1.0f, 1.0f, 0.95f, 0.95f}},
    {0x4, {0.0f, 1.0f, 0.02f, 0.95f}},
    {0x40 | 0x100 | 0x200 | 0x400 | 0x800 | 0x1000, {0.0f, 1.0f, 0.05f, 0.95f}},
    {0x80, {1.0f, 1.0f, 0.98f, 0.95f}},
    {0x2000 | 0x10000, {1.0f, 1.0f, 0.5f, 0.95f}},
    {0x4000 | 0x20000, {0.0f, 1.0f, 0.55f, 0.95f}},
    {0x8000, {0.5f, 1.0f, 0.5f, 0.95f}},
};
} // namespace

ClBookTheme& ClBookTheme::instance()
{
    static ClBookTheme sInstance;
    return sInstance;
}

ClBookTheme::ClBookTheme()
{
    mBackgroundColor = ClColor{{{150, 150, 130, 255}}};
    mListBackgroundColor = ClColor{{{236, 228, 204, 100}}};
    mListSelectorColor = ClColor{{{255, 255, 255, 120}}};
    mListSelectorHighlightColor = ClColor{{{255, 255, 255, 255}}};
    mBorderColor = ClColor{{{40, 40, 20, 255}}};
    mpTextStyle = "bookfont";
    mpDisabledTextStyle = "bookfontgray";
    mpNavigationTextStyle = "booknavigation";
    mpTitleTextStyle = "bookheader";
    mpListItemTextStyle = "book_list";
    mpDisabledListItemTextStyle = "bookfontgray";
    // The slider borrows its colours from text styles. They are read once, at construction, so the
    // styles must be available before the theme is built; a style that is not found leaves the
    // colour set by the base theme.
    if (const ClTextStyle* const disabled = getDisabledTextStyle())
    {
        mSliderBackgroundColor = disabled->getColor();
    }
    if (const ClTextStyle* const item = getListItemTextStyle())
    {
        mSliderForegroundColor = item->getColor();
    }
}

InHudElement* ClBookTheme::assembleBackground(float width, float height) const
{
    return image("LorebookPage", width, height, scPageColor, false);
}

InHudElement* ClBookTheme::assembleListBackground(float width, float height) const
{
    ClImageWidget* const field = image("PopUpField", width, height, scPopUpColor, true);
    return field ? field->getTopLayer() : nullptr;
}

InHudElement* ClBookTheme::assembleListSelector(float) const
{
    ClImageWidget* const pointer = QzWidgetBuild::widget<ClImageWidget>(QzWidgetBuild::elements().createImageWidget());
    if (!pointer)
    {
        return nullptr;
    }
    pointer->setAllowScaling(false);
    QzWidgetBuild::setTexture(pointer, "ListPointer");
    pointer->setDrawMode(QzHudDisplay::DRAW_MODE_TEXTURE_NO_ALPHA);
    if (const ClTextStyle* const item = getListItemTextStyle())
    {
        pointer->setColor(item->getColor());
    }
    return pointer;
}

InAnchor* ClBookTheme::assembleScrollListAnchor() const
{
    return anchor(0.5f, 0.5f, 0.4f, 0.6f);
}

InAnchor* ClBookTheme::assembleScrollListItemAnchor() const
{
    return anchor(0.5f, 0.5f, 0.5f, 0.5f);
}

InAnchor* ClBookTheme::assembleScrollListSelectorAnchor() const
{
    // The point 0.15 of the pointer's width beyond its right edge meets the parent's left edge, so
    // the pointer stands outside the item with a small gap.
    return anchor(1.15f, 0.5f, 0.0f, 0.5f);
}

// The array must hold count + 2 nodes: one for each row and one beyond either end. Rows are
// centred in equal bands, so with count 4 nodes 1 to 4 lie at 0.125, 0.375, 0.625 and 0.875, and
// the end nodes 0 and 5 at -0.125 and 1.125. Each node links to the next, and the last one links
// to null.
void ClBookTheme::assembleScrollListNode(ClScrollListWidget::ClPositionNode* nodes, int index, int count) const
{
    if (!nodes || count <= 0 || index < 0 || index > count + 1)
    {
        return;
    }
    const bool end = index == 0 || index == count + 1;
    nodes[index].setNode(0.0f, 0.5f, 0.15f, (float(index) - 0.5f) / float(count), end ? 0.0f : 1.0f,
                         index == count + 1 ? nullptr : &nodes[index + 1]);
}

InAnchor* ClBookTheme::assembleDialogButtonAnchor(ClDialogButton::eDialogButtonType kind) const
{
    // The first test asks that all bits of the kind lie in the row, and the last that only one bit
    // is set: 0x2 & 0x1 is 0 and passes, while 0x3 & 0x2 is 2 and fails although both bits are in
    // the first row. Zero would pass both tests, so it is refused separately.
    for (const ClAnchorRow& row : scaButtonAnchors)
    {
        // Only a single listed bit: a mask of several kinds is centred.
        if ((unsigned(kind) & row.mKinds) == unsigned(kind) && kind != 0 && (unsigned(kind) & (unsigned(kind) - 1)) == 0)
        {
            return anchor(row.maAnchor[0], row.maAnchor[1], row.maAnchor[2], row.maAnchor[3]);
        }
    }
    return anchor(0.5f, 0.5f, 0.5f, 0.5f);
}

InHudElement* ClBookTheme::assembleScrollList(float width, float height, unsigned int count,
                                              ClScrollListWidget::ClPositionNode* nodes, ClTriggerDecorator* trigger,
                                              ClScrollListWidget** out) const
{
    ClScrollListWidget* list = nullptr;
    InHudElement* const root = ClMenuTheme::assembleScrollList(width, height, count, nodes, trigger, &list);
    // Without a list there is nothing to bind the arrows to. out is not written on this path, so a
    // caller that reads it must have set its pointer beforehand.
    if (!root || !list)
    {
        return root;
    }
    list->setHeight(0.5f);
    list->setWidth(0.9f);
    const ClColor highlight{{{255, 255, 255, 255}}};
    const ClColor unhighlight{{{255, 255, 255, 127}}};
    struct Arrow
    {
        bool mbDown;
        int mMask;
        float mParentY;
        InScroll::eScrollDirection mDirection;
    };
    static constexpr Arrow scaArrows[2] = {{true, 0x1, 0.95f, InScroll::SCROLL_DOWN},
                                           {false, 0x2, 0.3f, InScroll::SCROLL_UP}};
    for (const Arrow& arrow : scaArrows)
    {
        ClImageWidget* const more = image("ScrollMoreArrow", 0.25f * width, height / 10.0f, scArrowColor, true);
        // An arrow that cannot be made is left out; the list itself is still returned.
        if (!more)
        {
            continue;
        }
        if (arrow.mbDown)
        {
            // Swapping the vertical texture coordinates turns the arrow image upside down for the
            // downward direction.
            more->setUpperLeftUV(0.0f, 1.0f);
            more->setLowerRightUV(1.0f, 0.0f);
        }
        addScreenPointerFunctionalityToButton(more, arrow.mMask, highlight, unhighlight, 0.25f);
        QzWidgetBuild::add(root, more, 0.5f, 1.0f, 0.5f, arrow.mParentY);
        if (ClBookScrollButtonDecorator* const button = QzWidgetBuild::decorate<ClBookScrollButtonDecorator>(more))
        {
            button->setScrollDirection(arrow.mDirection);
            button->setScrollInterface(list->getScrollInterface());
            button->setOnColor(scArrowOnColor);
            button->setOffColor(scArrowOffColor);
            button->setGreyColor(scArrowGreyColor);
        }
    }
    if (out)
    {
        *out = list;
    }
    return root;
}

InHudElement* ClBookTheme::assembleRightPageFrame(float width, float height) const
{
    return image("PopUpCard", width, height, scPopUpColor, true);
}
