#pragma once
#include "QzEngine/EngineGUI/ClTextLayout.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMath/ClHashedString.h"

class ClTextStyle;

// An element that shows a text in a text style: it breaks the text into lines
// within its width, justifies them and may size itself to them. The text is
// not copied: whoever sets it keeps it alive (string table texts live as
// long as their collection). Laid out again at every draw.
class ClTextWidget : public ClWidget
{
public:
    enum eSizeMode
    {
        SIZEMODE_AUTOSIZE_BOTH = 0,
        SIZEMODE_AUTOSIZE_HEIGHT = 1,
        SIZEMODE_AUTOSIZE_WIDTH = 2,
        SIZEMODE_AUTOSIZE_NONE = 3
    };

    static ClTextWidget* findInstance(InHudElement* element) { return QzFindElement<ClTextWidget>(element); }

    void draw() const override;
    ClHashedString getElementType() const override { return scType; }
    void computeSize() override;

    // Text that is not valid UTF-8 is ignored (the old text stays); null clears.
    virtual void setString(ClUtf8Ptr text);
    void setString(const char* text) { setString(ClUtf8Ptr(text)); }
    // The text of a string id from the string tables; SYMBOL_NULL clears.
    void setString(SYMBOL id);
    SYMBOL getStringId() const { return mStringId; }
    const char* getText() const { return reinterpret_cast<const char*>(mpString.get()); }

    void setStyle(const ClTextStyle* style);
    const ClTextStyle* getStyle() const { return mpTextStyle; }
    void setMarkerResolver(const InStringMarkerResolver* resolver);
    void setSizeMode(eSizeMode mode);
    eSizeMode getSizeMode() const { return mSizeMode; }
    void setJustification(ClTextLayout::eJustification justify) { mTextLayout.setJustification(justify); }
    void setWrapping(ClTextLayout::eWrapping wrap) { mTextLayout.setWrapping(wrap); }

    // Moves `end` to just after the first mMaxStringLength code points from
    // `origin` when it lies beyond them; true when it moved.
    bool clampStringLength(const ClStringExpander& origin, ClStringExpander& end,
                           ClStringExpander::Context* context) const;

    static const ClHashedString scType;

    // Code points drawn from the start of the text; -1 draws all.
    int mMaxStringLength = -1;

private:
    ClUtf8Ptr mpString;
    SYMBOL mStringId = SYMBOL_NULL;
    const ClTextStyle* mpTextStyle = nullptr;
    const InStringMarkerResolver* mpMarkerResolver = nullptr;
    ClTextLayout mTextLayout;
    eSizeMode mSizeMode = SIZEMODE_AUTOSIZE_NONE;
};
