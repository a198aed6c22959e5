#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMath/ClMatrix.h"

class ClAttributeObj;
class ClCamera;
class ClDrawAttrib;
class ClRuvoActor;

// Draws one figure actor in the HUD with its own camera and placement matrix.
// It owns none of the objects it points to.
class Cl3dWidget : public ClWidget
{
public:
    Cl3dWidget() { mInstanceMatrix.loadIdentity(); }

    void draw() const override;
    // Ticks the camera.
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }
    static Cl3dWidget* findInstance(InHudElement* element) { return QzFindElement<Cl3dWidget>(element); }
    static inline const ClHashedString scType{"threedwidget"};

    void setRuvoActor(ClRuvoActor* actor, ClAttributeObj* object, ClDrawAttrib* drawAttribute)
    {
        mpRuvoActor = actor;
        mpRuvoObject = object;
        mpRuvoDrawAttribute = drawAttribute;
    }
    void setCamera(ClCamera* camera) { mpCamera = camera; }
    void setMatrix(ClMatrix matrix) { mInstanceMatrix = matrix; }

private:
    ClCamera* mpCamera = nullptr;
    ClMatrix mInstanceMatrix;
    ClRuvoActor* mpRuvoActor = nullptr;
    ClAttributeObj* mpRuvoObject = nullptr;
    ClDrawAttrib* mpRuvoDrawAttribute = nullptr;
};
