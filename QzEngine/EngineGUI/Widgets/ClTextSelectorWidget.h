#pragma once
#include <cstdint>

#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"

// A text widget that shows one of a list of texts and steps through them,
// wrapping at both ends. The list is taken once, with fewer than 256 entries.
class ClTextSelectorWidget : public ClTextWidget
{
public:
    static constexpr unsigned int scMaxEntries = 256;

    void setNumEntries(unsigned int count);
    // Entry 0 is shown at once.
    void setStringEntry(unsigned int index, ClUtf8Ptr text);
    void next();
    void prev();
    unsigned int getCurrentPosition() const { return mCurrIndex; }

    ClHashedString getElementType() const override { return scType; }
    static ClTextSelectorWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClTextSelectorWidget>(element);
    }
    static const ClHashedString scType;

private:
    void show();

    uint32_t mCurrIndex = 0;
    uint32_t mLength = 0;
    ClUtf8Ptr* mpStrings = nullptr;
};
