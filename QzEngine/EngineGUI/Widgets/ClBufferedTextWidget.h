#pragma once
#include <cstdint>

#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"

// A text widget that shows a copy of its text, kept in a buffer it takes once
// from the current memory frame (never freed by the widget). A text that does
// not fit is ignored.
class ClBufferedTextWidget : public ClTextWidget
{
public:
    using ClTextWidget::setString;
    void setString(ClUtf8Ptr text) override;
    // The first `count` code points of the text; ignored when the text is shorter.
    virtual void setSubString(ClUtf8Ptr text, unsigned int count);
    virtual void setStringToValue(const unsigned int& value);
    // Only when no buffer exists yet.
    void setBuffer(unsigned int size);

    ClHashedString getElementType() const override { return scType; }
    static ClBufferedTextWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClBufferedTextWidget>(element);
    }
    static const ClHashedString scType;

private:
    unsigned char* mpBuffer = nullptr;
    uint32_t mBufferSize = 0;
};
