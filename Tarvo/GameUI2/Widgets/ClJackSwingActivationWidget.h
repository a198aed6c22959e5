#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

class ClAttributeObj;

// The marker of a swing point in reach. Its look and behaviour join with its own work.
class ClJackSwingActivationWidget : public ClEmptyWidget
{
public:
    static ClJackSwingActivationWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClJackSwingActivationWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"jackswingactivation"};

    // The swing point it marks, and whether the player aims at it.
    void attachToObject(const ClAttributeObj* object) { mpAttachedObject = object; }
    void setTargeted(bool targeted) { mbTargeted = targeted; }

    const ClAttributeObj* mpAttachedObject = nullptr;
    bool mbTargeted = false;
};
