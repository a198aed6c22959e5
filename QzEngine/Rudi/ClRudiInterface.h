/*
 * Sets out, as pure virtual calls, the services a cinematic needs from the game: camera, props,
 * characters, particles, letterbox and controller rumble. Look-ups return an object, the add calls
 * put it in the scene and the remove calls take it out again, with `existing` telling apart an
 * object the game already had. ClInfo goes the other way and carries memory and a cinematic limit
 * from the game to the player.
 */
#pragma once
#include <cstdint>

#include "QzMath/ClMatrix.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/ClVector3d.h"

class ClAttributeObj;
class ClHashedString;
class ClParticleObj;
class ClRuvoActor;

// Everything the cinematic player does to the game goes through this one
// interface; the game installs its implementation before any level loads.
class ClRudiInterface
{
public:
    // What the game gives the player at each level start.
    struct ClInfo
    {
        int mMemorySizeInBytes;
        uint8_t* mpMemory;
        int mMaxNumCinematics;

        // Gives the state with no memory: zero bytes, a null block and a limit of ten, the same
        // values ClRudiData::mInfo starts with. A ClInfo declared without an initializer holds
        // indeterminate values until they are set.
        void initialize()
        {
            mMemorySizeInBytes = 0;
            mpMemory = nullptr;
            mMaxNumCinematics = 10;
        }
    };

    enum eAnimType
    {
        eAnimIdle = 0,
        eAnimWalk = 1,
        eAnimRun = 2,
    };

    static ClRudiInterface* smpInterface;

    virtual void initialize(bool viewer, ClInfo& info) = 0;
    // deferredStart passes true only when the cinematic locks out both the player and the camera.
    virtual void startCinematic(bool fullScreen) = 0;
    // Called once the slot is already free; `fullScreen` is true when the slot still carried eIGC
    // at the stop.
    virtual void stopCinematic(bool fullScreen) = 0;
    virtual void activateRudiCamera() = 0;
    virtual void setRudiCameraSectorIndex(int sector) = 0;
    virtual void notifyCameraOfCut() = 0;
    virtual void doRudiCameraShake(float x, float y, float z, float duration, float frequency, float radius) = 0;
    virtual void doRudiControllerRumble(int selector, float first, float second) = 0;
    // The stop takes `smooth` from the slot's eSmooth flag, but passes false for the viewer.
    virtual void deactivateRudiCamera(bool smooth) = 0;
    virtual unsigned int processCommand(unsigned int command, unsigned int value, void* data) = 0;
    virtual bool isPointCollision(const ClVector3d& from, const ClVector3d& to, float& t) = 0;
    virtual ClAttributeObj* getPropByName(unsigned int name) = 0;
    virtual ClAttributeObj* getPropByAC(SYMBOL name, SYMBOL collection, unsigned int worldPropIndex) = 0;
    virtual void addPropToScene(ClAttributeObj* prop, bool existing) = 0;
    // At a stop, `existing` is true when the prop record's mpExisting is set; the prop has then
    // just been shown again.
    virtual void removePropFromScene(ClAttributeObj* prop, bool existing) = 0;
    virtual int getPropNumSubobjs(ClAttributeObj* prop) = 0;
    virtual void getPropSubobjMatrix(ClAttributeObj* prop, int subobj, ClMatrix& matrix) = 0;
    virtual void setPropSubobjMatrix(ClAttributeObj* prop, int subobj, const ClMatrix& matrix) = 0;
    virtual void doPropAnimation(ClAttributeObj* prop, int anim, int second, int third, float value, bool flag) = 0;
    virtual void doPropAnimationToEnd(ClAttributeObj* prop, int state) = 0;
    virtual ClAttributeObj* getHeldPropByAC(SYMBOL name, SYMBOL collection) = 0;
    virtual void addHeldPropToScene(ClAttributeObj* prop) = 0;
    virtual void removeHeldPropFromScene(ClAttributeObj* prop) = 0;
    virtual void setFixedModulationColor(ClAttributeObj* prop, int color) = 0;
    virtual ClAttributeObj* getHeroCharacter(unsigned int name) = 0;
    virtual ClAttributeObj* getCharacterByName(unsigned int name, SYMBOL collection) = 0;
    virtual ClAttributeObj* getCharacterByAC(SYMBOL collection) = 0;
    virtual ClRuvoActor* getRuvoActor(ClAttributeObj* character) = 0;
    virtual void addCharacterToScene(ClAttributeObj* character, bool existing) = 0;
    virtual void removeCharacterFromScene(ClAttributeObj* character, bool existing) = 0;
    virtual void hideWeapons(ClAttributeObj* character, bool hide) = 0;
    virtual int getAnimId(eAnimType type) = 0;
    virtual unsigned int generateParticle(unsigned int id, const ClVector3d& position, const ClVector3d& angles,
                                          int sector) = 0;
    virtual unsigned int generateParticle(const ClHashedString& name, const ClVector3d& position,
                                          const ClVector3d& angles, int sector) = 0;
    virtual ClParticleObj* getParticleObj(unsigned int handle) = 0;
    // The stop passes true for `now` and skips handle 0, which stands for no particle.
    virtual void destroyParticle(unsigned int handle, bool now) = 0;
    virtual void killAllParticles() = 0;
    virtual bool moveParticle(unsigned int handle, const ClVector3d& position, const ClVector3d& angles,
                              int sector) = 0;
    virtual void turnOnLetterBox() = 0;
    virtual void turnOffLetterBox() = 0;

protected:
    // Protected and non-virtual, so outside code can't delete an implementation through this
    // interface; its owner destroys it as its own type.
    ~ClRudiInterface() = default;
};
