#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

class ClCapturableObj;
class ClSpriteObj;

// The sprite-capture widget; the sprite it shows is cleared before a level
// loads. Its look joins with its own work.
class ClSpriteCaptureWidget : public ClEmptyWidget
{
public:
    static ClSpriteCaptureWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClSpriteCaptureWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"spritecapture"};

    // The sprite object, kept as the widget holds it.
    static ClSpriteObj* smpSprite;

    // The painting game does not run yet: no game is ever active, and a start
    // captures at once, as in a level without the widget.
    static bool isGameActive() { return false; }
    static void startSpriteCaptureGame(ClCapturableObj* creature);
};
