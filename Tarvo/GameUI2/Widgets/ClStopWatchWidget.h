#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The stop watch of timed mini-games. Its look and behaviour join with its own work.
class ClStopWatchWidget : public ClEmptyWidget
{
public:
    static ClStopWatchWidget* findInstance(InHudElement* element) { return QzFindElement<ClStopWatchWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"stopwatch"};
};
