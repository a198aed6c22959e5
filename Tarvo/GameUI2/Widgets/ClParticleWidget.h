#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

class ClCamera;
struct ClMatrix;

// One particle effect drawn in the HUD through a camera of its owner's. The
// effect advances a fixed step on every draw, whatever the frame time.
class ClParticleWidget : public ClWidget
{
public:
    static constexpr float scDrawStep = 0.1f;

    ~ClParticleWidget() override;

    static ClParticleWidget* findInstance(InHudElement* element) { return QzFindElement<ClParticleWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"particle_game"};

    void draw() const override;
    void tick(float, float) override {}
    // The HUD's end lets the effect go (a widget of frame memory may never be destroyed).
    void destruct() override { cleanUp(); }

    void setCamera(ClCamera* camera) { mpCamera = camera; }
    // Starts the effect, unlimited and fixed, at the matrix's translation.
    void setUp(int effectId, const ClMatrix& matrix);
    // Lets the effect die out; the handle is forgotten either way.
    void cleanUp();
    unsigned int getHandle() const { return mPfxId; }

private:
    ClCamera* mpCamera = nullptr;
    unsigned int mPfxId = 0;
};
