#pragma once
#include "QzEngine/Rudi/ClRudiInterface.h"

// The game's side of the cinematic player: its memory, the full-screen start
// and stop, the camera hand-over, props, particles and the letterbox.
// Characters join the cinematics with their own cinematic animation support;
// until then none is handed out, and actor records pass by.
class ClRudiInterfaceProject final : public ClRudiInterface
{
public:
    static ClRudiInterfaceProject smInterface;
    // Bytes of cinematic memory without a positive level setting.
    static constexpr int scDefaultMemory = 819200;

    // The cinematic memory a level asks for in kilobytes (the default for none);
    // 0 when the byte count would overflow.
    static int getMemorySize(int kilobytes);

    void initialize(bool viewer, ClInfo& info) override;
    void startCinematic(bool fullScreen) override;
    void stopCinematic(bool fullScreen) override;
    void activateRudiCamera() override;
    void setRudiCameraSectorIndex(int sector) override;
    void notifyCameraOfCut() override {}
    void doRudiCameraShake(float, float, float, float, float, float) override {}
    void doRudiControllerRumble(int, float, float) override {}
    void deactivateRudiCamera(bool smooth) override;
    unsigned int processCommand(unsigned int, unsigned int, void*) override { return 0; }
    bool isPointCollision(const ClVector3d&, const ClVector3d&, float&) override { return false; }
    ClAttributeObj* getPropByName(unsigned int name) override;
    ClAttributeObj* getPropByAC(SYMBOL, SYMBOL, unsigned int) override { return nullptr; }
    void addPropToScene(ClAttributeObj* prop, bool existing) override;
    void removePropFromScene(ClAttributeObj* prop, bool existing) override;
    int getPropNumSubobjs(ClAttributeObj* prop) override;
    void getPropSubobjMatrix(ClAttributeObj* prop, int subobj, ClMatrix& matrix) override;
    void setPropSubobjMatrix(ClAttributeObj* prop, int subobj, const ClMatrix& matrix) override;
    void doPropAnimation(ClAttributeObj*, int, int, int, float, bool) override {}
    void doPropAnimationToEnd(ClAttributeObj*, int) override {}
    ClAttributeObj* getHeldPropByAC(SYMBOL, SYMBOL) override { return nullptr; }
    void addHeldPropToScene(ClAttributeObj*) override {}
    void removeHeldPropFromScene(ClAttributeObj*) override {}
    void setFixedModulationColor(ClAttributeObj*, int) override {}
    ClAttributeObj* getHeroCharacter(unsigned int) override { return nullptr; }
    ClAttributeObj* getCharacterByName(unsigned int, SYMBOL) override { return nullptr; }
    ClAttributeObj* getCharacterByAC(SYMBOL) override { return nullptr; }
    ClRuvoActor* getRuvoActor(ClAttributeObj*) override { return nullptr; }
    void addCharacterToScene(ClAttributeObj*, bool) override {}
    void removeCharacterFromScene(ClAttributeObj*, bool) override {}
    void hideWeapons(ClAttributeObj*, bool) override {}
    int getAnimId(eAnimType) override { return 0; }
    unsigned int generateParticle(unsigned int id, const ClVector3d& position, const ClVector3d& angles,
                                  int sector) override;
    unsigned int generateParticle(const ClHashedString& name, const ClVector3d& position, const ClVector3d& angles,
                                  int sector) override;
    ClParticleObj* getParticleObj(unsigned int handle) override;
    void destroyParticle(unsigned int handle, bool now) override;
    void killAllParticles() override;
    bool moveParticle(unsigned int handle, const ClVector3d& position, const ClVector3d& angles, int sector) override;
    void turnOnLetterBox() override;
    void turnOffLetterBox() override;
};
