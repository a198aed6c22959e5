#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The chapter list of the front end. Its look and behaviour join with its own work.
class ClChapterSelectionWidget : public ClEmptyWidget
{
public:
    static ClChapterSelectionWidget* findInstance(InHudElement* element) { return QzFindElement<ClChapterSelectionWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"chapterselection"};
};
