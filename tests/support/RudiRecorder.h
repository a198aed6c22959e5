/*
 * Stands in for the game while a cinematic plays, and starts a simple one. The recorder answers
 * the player's requests from fields that a test sets beforehand, and appends a short text to
 * maCalls for many of them, so a test can check which calls came and in what order. Some requests
 * are kept in fields of their own or answered without a trace. The message class does the same for
 * script messages, and the function at the end brings a wait into the playing state.
 */
#pragma once
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Rudi/ClBrx.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzEngine/Rudi/ClRudiInterface.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/BrxWriter.h"

// A cinematic interface that writes down what the player asks of the game, in
// order, and gives the player `mMemory` bytes of cinematic memory.
class RudiRecorder final : public ClRudiInterface
{
public:
    // Adds nothing to its base; it gives the recorder a type it can own in maHeldProps.
    struct HeldProp final : ClAttributeObj
    {
    };

    // Read in initialize, so it has to be set before the player asks. Zero or less hands out no
    // memory.
    int mMemory = 256 * 1024;
    int mSlots = 10;
    std::vector<std::string> maCalls;
    // Holds -99 until the player sets a sector, which tells "not set" from a real index.
    int mCameraSector = -99;

    // Compares whole texts, so counting "start" leaves out "start full". Each comparison adds 0 or
    // 1.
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
        // The block goes to the player through `info`; the recorder keeps no pointer to it. If the
        // allocation fails, the next line reports a size of 0, so pointer and size agree.
        info.mpMemory = mMemory > 0 ? static_cast<uint8_t*>(ClMemory::allocate(uint32_t(mMemory), 128)) : nullptr;
        info.mMemorySizeInBytes = info.mpMemory ? mMemory : 0;
        info.mMaxNumCinematics = mSlots;
    }
    void startCinematic(bool fullScreen) override { maCalls.push_back(fullScreen ? "start full" : "start"); }
    void stopCinematic(bool fullScreen) override { maCalls.push_back(fullScreen ? "stop full" : "stop"); }
    void activateRudiCamera() override { maCalls.push_back("activate camera"); }
    // Keeps the latest sector and adds nothing to maCalls.
    void setRudiCameraSectorIndex(int sector) override { mCameraSector = sector; }
    void notifyCameraOfCut() override { maCalls.push_back("cut"); }
    void doRudiCameraShake(float, float, float, float, float, float) override { maCalls.push_back("shake"); }
    void doRudiControllerRumble(int, float, float) override { maCalls.push_back("rumble"); }
    void deactivateRudiCamera(bool smooth) override { maCalls.push_back(smooth ? "resume smooth" : "resume"); }
    unsigned int processCommand(unsigned int, unsigned int, void*) override { return 0; }
    // The probe is noted whether or not it hits. Without a floor `t` is left as the caller had it;
    // with one, mFloorT is returned whatever the two points are.
    bool isPointCollision(const ClVector3d& from, const ClVector3d& to, float& t) override
    {
        maProbes.push_back({from, to});
        if (mbFloor)
        {
            t = mFloorT;
        }
        return mbFloor;
    }
    // Gives the same prop for any name, or null while mpProp is not set.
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
    // Always the identity: a matrix set through setPropSubobjMatrix is kept for the test to read
    // and does not come back here.
    void getPropSubobjMatrix(ClAttributeObj*, int, ClMatrix& matrix) override { matrix.loadIdentity(); }
    void setPropSubobjMatrix(ClAttributeObj*, int subobj, const ClMatrix& matrix) override
    {
        mLastSubobj = subobj;
        mSubobjMatrix = matrix;
    }
    void doPropAnimation(ClAttributeObj*, int, int, int, float, bool) override {}
    void doPropAnimationToEnd(ClAttributeObj*, int) override {}
    // Makes a new prop on every call. A deque is needed because adding at its end leaves the
    // earlier props where they are, so pointers already handed out stay valid; they last as long
    // as the recorder.
    ClAttributeObj* getHeldPropByAC(SYMBOL, SYMBOL) override
    {
        return &maHeldProps.emplace_back();
    }
    void addHeldPropToScene(ClAttributeObj*) override { maCalls.push_back("hold prop"); }
    void removeHeldPropFromScene(ClAttributeObj*) override { maCalls.push_back("drop prop"); }
    void setFixedModulationColor(ClAttributeObj*, int) override {}
    ClAttributeObj* getHeroCharacter(unsigned int) override { return nullptr; }
    // The level's character `mpCharacter` answers to `mCharacterName`; any
    // other name makes `mpMadeCharacter` (when set). Every character has the figure `mpFigure`.
    ClAttributeObj* getCharacterByName(unsigned int name, SYMBOL) override
    {
        // Noted before the comparison, so names that find no character are listed too.
        maNames.push_back(name);
        return name == mCharacterName ? mpCharacter : nullptr;
    }
    ClAttributeObj* getCharacterByAC(SYMBOL) override { return mpMadeCharacter; }
    ClRuvoActor* getRuvoActor(ClAttributeObj*) override { return mpFigure; }
    void addCharacterToScene(ClAttributeObj*, bool existing) override
    {
        maCalls.push_back(existing ? "add existing character" : "add character");
    }
    void removeCharacterFromScene(ClAttributeObj*, bool existing) override
    {
        maCalls.push_back(existing ? "remove existing character" : "remove character");
    }
    void hideWeapons(ClAttributeObj*, bool hide) override { maCalls.push_back(hide ? "hide weapons" : "show weapons"); }
    // Gives every animation type its own id: type 3 answers 103.
    int getAnimId(eAnimType type) override { return 100 + int(type); }
    unsigned int generateParticle(unsigned int, const ClVector3d&, const ClVector3d&, int) override { return 0; }
    // Handles count up from 1, so they differ from the 0 that the overload above returns.
    unsigned int generateParticle(const ClHashedString&, const ClVector3d&, const ClVector3d&, int) override
    {
        maCalls.push_back("particle");
        return ++mLastHandle;
    }
    // Returns the same object for every handle, including handles that were destroyed.
    ClParticleObj* getParticleObj(unsigned int) override { return mpParticle; }
    void destroyParticle(unsigned int, bool) override { maCalls.push_back("destroy particle"); }
    void killAllParticles() override {}
    bool moveParticle(unsigned int, const ClVector3d&, const ClVector3d&, int) override { return false; }
    void turnOnLetterBox() override { maCalls.push_back("letterbox on"); }
    void turnOffLetterBox() override { maCalls.push_back("letterbox off"); }

    ClAttributeObj* mpProp = nullptr;
    unsigned int mCharacterName = 0;
    ClAttributeObj* mpCharacter = nullptr;
    ClAttributeObj* mpMadeCharacter = nullptr;
    ClRuvoActor* mpFigure = nullptr;
    ClParticleObj* mpParticle = nullptr;
    unsigned int mLastHandle = 0;
    std::vector<unsigned int> maNames;
    std::deque<HeldProp> maHeldProps;
    bool mbFloor = false;
    float mFloorT = 0.0f;
    std::vector<std::pair<ClVector3d, ClVector3d>> maProbes;
    int mSubobjs = 0;
    int mLastSubobj = -1;
    ClMatrix mSubobjMatrix;
};

// A script object that keeps the names of the messages it is sent.
class MessageNoter : public ClScriptObj
{
public:
    // A message without a name is kept as an empty text, because a std::string cannot be built
    // from null. Returning true reports the message as handled.
    bool handleMessage(const ClMsg* msg) override
    {
        maNames.push_back(msg->getName() ? msg->getName() : "");
        return true;
    }
    std::vector<std::string> maNames;
};

// A wait of `ms` started under `overrideName`, its stream in console memory
// and relocated as its loader does, then ticked once so that it plays; false
// when it does not.
inline bool QzPlayWaitUnderWay(float ms, unsigned int overrideName = 0)
{
    const std::vector<uint8_t> bytes = BrxWriter().wait(ms).write();
    void* at = ClMemory::allocate(uint32_t(bytes.size()), 16);
    if (!at)
    {
        return false;
    }
    // The stream is copied out of the local vector, which ends with this function while the
    // cinematic plays on from the console memory.
    std::memcpy(at, bytes.data(), bytes.size());
    // Offsets are corrected in place and once, after the copy, since they have to suit the address
    // the stream ends up at, and before start is given it.
    static_cast<ClBrx*>(at)->correctOffsets();
    ClRudi::ClRudiParams params;
    params.pBrxData = at;
    params.mOverrideName = overrideName;
    const bool started = ClRudi::start(params);
    // A tick of zero lets the player begin without using up any of the wait.
    ClRudi::tick(0.0f);
    // Both must hold: the start was accepted, and the player is still playing after that tick.
    return started && ClRudi::isPlaying();
}
