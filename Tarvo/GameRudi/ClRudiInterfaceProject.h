#pragma once
#include "QzEngine/Rudi/ClRudiInterface.h"

// The game's side of the cinematic player: its memory, the full-screen start
// and stop (voices, the "igc" ducking, the HUD, projectiles), the camera
// hand-over and shake, the rumble, props, particles and the letterbox.
// The characters of a cinematic, found by name or made from a collection.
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
    bool isPointCollision(const ClVector3d& from, const ClVector3d& to, float& t) override;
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
    // A held prop when the collection has a "drawdata" prop asset.
    ClAttributeObj* getHeldPropByAC(SYMBOL name, SYMBOL collection) override;
    void addHeldPropToScene(ClAttributeObj* prop) override;
    void removeHeldPropFromScene(ClAttributeObj* prop) override;
    void setFixedModulationColor(ClAttributeObj*, int) override {}
    ClAttributeObj* getHeroCharacter(unsigned int) override { return nullptr; }
    // "HumanPlayer" names the first human-controlled character; else the
    // repository's object of that name. Only an active character is possessed.
    ClAttributeObj* getCharacterByName(unsigned int name, SYMBOL collection) override;
    // A character made from the collection, in the cinematic memory.
    ClAttributeObj* getCharacterByAC(SYMBOL collection) override;
    ClRuvoActor* getRuvoActor(ClAttributeObj* character) override;
    void addCharacterToScene(ClAttributeObj* character, bool existing) override;
    void removeCharacterFromScene(ClAttributeObj* character, bool existing) override;
    void hideWeapons(ClAttributeObj* character, bool hide) override;
    int getAnimId(eAnimType type) override;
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
