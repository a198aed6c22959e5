#pragma once
#include <string>
#include <vector>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Rudi/ClRudiInterface.h"
#include "QzMachine/Memory/ClMemory.h"

// A cinematic interface that writes down what the player asks of the game, in
// order, and gives the player `mMemory` bytes of cinematic memory.
class RudiRecorder final : public ClRudiInterface
{
public:
    int mMemory = 256 * 1024;
    int mSlots = 10;
    std::vector<std::string> maCalls;
    int mCameraSector = -99;

    int count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : maCalls)
        {
            n += c == call;
        }
        return n;
    }

    void initialize(bool, ClInfo& info) override
    {
        maCalls.push_back("initialize");
        info.mpMemory = mMemory > 0 ? static_cast<uint8_t*>(ClMemory::allocate(uint32_t(mMemory), 128)) : nullptr;
        info.mMemorySizeInBytes = info.mpMemory ? mMemory : 0;
        info.mMaxNumCinematics = mSlots;
    }
    void startCinematic(bool fullScreen) override { maCalls.push_back(fullScreen ? "start full" : "start"); }
    void stopCinematic(bool fullScreen) override { maCalls.push_back(fullScreen ? "stop full" : "stop"); }
    void activateRudiCamera() override { maCalls.push_back("activate camera"); }
    void setRudiCameraSectorIndex(int sector) override { mCameraSector = sector; }
    void notifyCameraOfCut() override { maCalls.push_back("cut"); }
    void doRudiCameraShake(float, float, float, float, float, float) override { maCalls.push_back("shake"); }
    void doRudiControllerRumble(int, float, float) override { maCalls.push_back("rumble"); }
    void deactivateRudiCamera(bool smooth) override { maCalls.push_back(smooth ? "resume smooth" : "resume"); }
    unsigned int processCommand(unsigned int, unsigned int, void*) override { return 0; }
    bool isPointCollision(const ClVector3d&, const ClVector3d&, float&) override { return false; }
    ClAttributeObj* getPropByName(unsigned int) override { return mpProp; }
    ClAttributeObj* getPropByAC(SYMBOL, SYMBOL, unsigned int) override { return nullptr; }
    void addPropToScene(ClAttributeObj*, bool existing) override
    {
        maCalls.push_back(existing ? "add existing prop" : "add prop");
    }
    void removePropFromScene(ClAttributeObj*, bool existing) override
    {
        maCalls.push_back(existing ? "remove existing prop" : "remove prop");
    }
    int getPropNumSubobjs(ClAttributeObj*) override { return mSubobjs; }
    void getPropSubobjMatrix(ClAttributeObj*, int, ClMatrix& matrix) override { matrix.loadIdentity(); }
    void setPropSubobjMatrix(ClAttributeObj*, int subobj, const ClMatrix& matrix) override
    {
        mLastSubobj = subobj;
        mSubobjMatrix = matrix;
    }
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
    unsigned int generateParticle(unsigned int, const ClVector3d&, const ClVector3d&, int) override { return 0; }
    unsigned int generateParticle(const ClHashedString&, const ClVector3d&, const ClVector3d&, int) override
    {
        return 0;
    }
    ClParticleObj* getParticleObj(unsigned int) override { return nullptr; }
    void destroyParticle(unsigned int, bool) override {}
    void killAllParticles() override {}
    bool moveParticle(unsigned int, const ClVector3d&, const ClVector3d&, int) override { return false; }
    void turnOnLetterBox() override { maCalls.push_back("letterbox on"); }
    void turnOffLetterBox() override { maCalls.push_back("letterbox off"); }

    ClAttributeObj* mpProp = nullptr;
    int mSubobjs = 0;
    int mLastSubobj = -1;
    ClMatrix mSubobjMatrix;
};

// A script object that keeps the names of the messages it is sent.
class MessageNoter : public ClScriptObj
{
public:
    bool handleMessage(const ClMsg* msg) override
    {
        maNames.push_back(msg->getName() ? msg->getName() : "");
        return true;
    }
    std::vector<std::string> maNames;
};
