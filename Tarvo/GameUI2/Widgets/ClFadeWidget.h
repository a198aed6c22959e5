/*
 * Holds colour-and-duration requests in a fixed array filled from the front, with a count that
 * marks how many slots are in use.
 */
#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMath/ClColor.h"

// Full-screen fades, requested one after the other.
class ClFadeWidget : public ClEmptyWidget
{
public:
    static constexpr unsigned int scRequestCount = 10;

    static ClFadeWidget* findInstance(InHudElement* element) { return QzFindElement<ClFadeWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"fade"};
    static const char* getName() { return "FadeWidget"; }

    // Dropped when all ten slots are in use.
    void requestFade(const ClColor& color, float seconds);
    // Only the count goes back to zero; old entries stay until later requests overwrite them.
    void removeAllRequests() { mRequestCount = 0; }

    struct ClRequest
    {
        ClColor mColor;
        float mSeconds;
    };
    ClRequest maRequests[scRequestCount] = {};
    unsigned int mRequestCount = 0;
};
