#pragma once

#include "QzEngine/Game/Objects/ClScriptObj.h"

// A script object that starts a particle system at its own place, keeps the
// system following it, and stops it softly or at once.
class ClParticlePlacementObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClParticlePlacementObj();

    void teleported() override;
    // Moves the particle system; the placement object's own matrix is not changed here.
    void updateMatrix(const ClMatrix& matrix) override;
    void setSectorIndex(int sector) override;

    void sauCreateSystem();
    void sauCreateFixedSystem();
    void sauSoftKill();
    void sauHardKill();

    static void registerScriptMethods();

    // What the particle manager returned; it stays after a kill.
    unsigned int mParticleHandle;

private:
    void createSystem(bool fixed);
};
