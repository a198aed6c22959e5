#pragma once
#include "QzEngine/Rudi/ClRudiInterface.h"

// The game's side of the cinematic player: its memory, the full-screen start
// and stop (voices, the "igc" ducking, the HUD, projectiles), the camera
// hand-over and shake, the rumble, props, particles and the letterbox.
// Characters join the cinematics with their own cinematic animation support;
// until then none is handed out, and actor records pass by.
class ClRudiInterfaceProject final : public ClRudiInterface
{
public:
    static ClRudiInterfaceProject smInterface;
    // Bytes of cinematic memory without a positive level setting.
    static constexpr int scDefaultMemory = 819200;
    // The actor type props made for cinematics are initialised with.
    static constexpr int scActorType = 2;

    // The cinematic memory a level asks for in kilobytes (the default for none);
    // 0 when the byte count would overflow.
    static int getMemorySize(int kilobytes);

    void initialize(bool viewer, ClInfo& info) override;
    void startCinematic(bool fullScreen) override;
    void stopCinematic(bool fullScreen) override;
    void activateRudiCamera() override;
    void setRudiCameraSectorIndex(int sector) override;
    void notifyCameraOfCut() override {}
    void doRudiCameraShake(float x, float y, float z, float duration, float frequency, float radius) override;
    void doRudiControllerRumble(int selector, float first, float second) override;
    void deactivateRudiCamera(bool smooth) override;
    unsigned int processCommand(unsigned int, unsigned int, void*) override { return 0; }
    bool isPointCollision(const ClVector3d&, const ClVector3d&, float&) override { return false; }
    ClAttributeObj* getPropByName(unsigned int name) override;
    // A prop made by the collection's assets (animated, figure or still), in
    // the cinematic memory; world props are not made for cinematics.
    ClAttributeObj* getPropByAC(SYMBOL name, SYMBOL collection, unsigned int worldPropIndex) override;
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
