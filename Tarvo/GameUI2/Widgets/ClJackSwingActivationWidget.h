#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMath/ClColor.h"

class ClAttributeObj;
class ClObjectAnchor;
class ClTextureAsset;

// The marker over a swing point the player can use ("jackswingbillboard"):
// it stands on the swing object and is drawn only while that lies in front
// of the game camera and a human-controlled character is in the level.
class ClJackSwingActivationWidget : public ClWidget
{
public:
    static inline const ClColor sTargetColor = {{{255, 0, 0, 128}}};
    static inline const ClColor sActiveColor = {{{255, 255, 255, 128}}};

    ClJackSwingActivationWidget();

    static ClJackSwingActivationWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClJackSwingActivationWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"jackswingactivation"};

    void draw() const override;
    // Position, then size.
    virtual void resolveLayout() { resetLayout(); }

    // The swing point it marks (null is ignored), and whether the player aims at it.
    void attachToObject(const ClAttributeObj* object);
    void setTargeted(bool targeted) { mbIsTargeted = targeted; }
    bool isTargeted() const { return mbIsTargeted; }
    const ClAttributeObj* getAttachedObject() const;
    // The object's anchored, a human character is about and the object lies
    // in front of the game camera.
    bool testCharacterHeading() const;

private:
    ClTextureAsset* mpTexActive = nullptr;
    bool mbIsTargeted = false;
};
