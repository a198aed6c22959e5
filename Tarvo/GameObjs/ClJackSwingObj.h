#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"

class ClCharacterObj;
class ClTickAttrib;

// A swing point the player aims at with the aimed weapon: while active it
// raises "Tick" every frame; the script asks whether the aim ray passes
// within its radius and switches its HUD mode (the reticle hidden while any
// swing target is in HUD mode) and its billboard.
class ClJackSwingObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr int scTickPhase = 4;

    ClJackSwingObj();

    void activate() override;
    void deactivate() override;
    void tick(float deltaSec);

    // Before each level: no target is in HUD mode.
    static void staticReset();
    static int getTargetedCount() { return smTargetedCount; }

    void sauActivate() { activate(); }
    void sauDeactivate() { deactivate(); }
    void sauActivateHUD();
    void sauDeactivateHUD();
    void sauActivateBillboard();
    void sauDeactivateBillboard();
    void sauIsTargeting();
    void sauSetTargetableRadius();
    // The position without the teleport notice of the inherited method.
    void sauSetPosition();
    void sauHighlightTarget();
    static void registerScriptMethods();

    bool isTargeting() const;

    ClTickAttrib* m_pTickAttrib = nullptr;
    float mRadius = 0.0f;
    float mRadiusSquared = 0.0f;
    bool mbHudActive = false;

    static int smTargetedCount;

private:
    // The human-controlled character nearest this point when it is in the
    // aimed-weapon behavior, else null.
    ClCharacterObj* aimingCharacter() const;
};
