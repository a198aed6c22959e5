#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The attract movie of the front end. Its look and behaviour join with its own work.
class ClAttractMovieWidget : public ClEmptyWidget
{
public:
    static ClAttractMovieWidget* findInstance(InHudElement* element) { return QzFindElement<ClAttractMovieWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"attractmovie"};
};
