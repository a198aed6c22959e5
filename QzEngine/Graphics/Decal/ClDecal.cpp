/*
 * Registers a fixed block of shader instances with the shader system and ages a small set of decal
 * records. initialize resets the shared state, allocates the instances and ties each to its pass
 * and index. tick then ages the active records, fades them and retires them, and counts those
 * left. The accessors bound their index before they touch either array.
 */
#include "QzEngine/Graphics/Decal/ClDecal.h"

#include <cstring>

#include "QzEngine/Graphics/Shader/ClShaderInstance.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
constexpr uint16_t scDecalPhase = 4152;
constexpr uint32_t scDecalRenderFn = 4152;

// An instance, its pass and the decal index its extra data names.
struct ClDecalInstance
{
    ClShaderInstance mInstance;
    ClShaderPass mPass;
    QzBE<int32_t> mIndex;
};

struct ClDecalData
{
    ClDecalInstance* mpInstances = nullptr;
    ClDecal::decalType maDecals[ClDecal::scNumDecals] = {};
    int mNumActive = 0;
    int mDrawnThisFrame = 0;
};
ClDecalData sData;
} // namespace

void ClDecal::initialize()
{
    sData = ClDecalData{};
    // In the level's memory, in console memory: the queue keeps the passes' addresses.
    sData.mpInstances =
        static_cast<ClDecalInstance*>(ClMemory::allocate(unsigned(sizeof(ClDecalInstance)) * scNumInstances, 16));
    // The pointer stays null on failure, and getInstance then answers null; the decal records do
    // not depend on it.
    if (!sData.mpInstances)
    {
        ClDevConsole::printf("ClDecal: {rERROR}: no memory for the decal instances\n");
        return;
    }
    // Added once, ahead of the loop, so that all the instances share the same two callback
    // numbers.
    const uint32_t pre = ClShaderCallbacks::add(preOpFn);
    const uint32_t post = ClShaderCallbacks::add(postOpFn);
    for (int i = 0; i < scNumInstances; ++i)
    {
        ClDecalInstance& d = sData.mpInstances[i];
        std::memset(static_cast<void*>(&d), 0, sizeof(d));
        d.mInstance.mVersion = 3;
        d.mInstance.mInstType = ClShaderInstance::eWorldGeometry;
        d.mInstance.mNumPasses = 1;
        d.mInstance.mpPasses.set(&d.mPass);
        d.mPass.mpInst.set(&d.mInstance);
        d.mPass.mPhaseId = scDecalPhase;
        d.mPass.mFnRender = scDecalRenderFn;
        d.mPass.mFnPrePass = pre;
        d.mPass.mFnPostPass = post;
        // The size in bytes of mIndex, which the extra data pointer below names.
        d.mPass.mExtraDataSize = 4;
        d.mIndex = i;
        d.mPass.mpExtraData.set(reinterpret_cast<uint8_t*>(&d.mIndex));
        // Registered last, when the pass, the links and the index are filled in.
        ClShaderSystem::RegisterShader(&d.mInstance, nullptr);
    }
}

void ClDecal::addDecal(ClVector3d*, float, float, ClTextureAsset*, float)
{
}

void ClDecal::tick(float dt)
{
    QzCallLog::record("ClDecal::tick");
    // Counted afresh on each tick, so getNumActiveDecals tells the state as of the last one.
    sData.mNumActive = 0;
    for (decalType& decal : sData.maDecals)
    {
        if (!decal.mbActive)
        {
            continue;
        }
        decal.mAge += dt;
        if (decal.mAge > decal.mLifetime + decal.mFadeTime)
        {
            decal.mbActive = false;
            continue;
        }
        ++sData.mNumActive;
        // Until the lifetime is over the alpha is left as it was. With lifetime 2 and fade time 1,
        // age 2.5 gives alpha 0.5, and past age 3 the record is retired above. A zero fade time is
        // retired there as well; the test keeps it out of the division.
        if (decal.mAge > decal.mLifetime)
        {
            decal.mAlpha = decal.mFadeTime > 0.0f ? 1.0f - (decal.mAge - decal.mLifetime) / decal.mFadeTime : 0.0f;
        }
    }
}

void ClDecal::prePhase()
{
    QzCallLog::record("ClDecal::prePhase");
}

void ClDecal::postPhase()
{
    QzCallLog::record("ClDecal::postPhase");
    sData.mDrawnThisFrame = 0;
}

int ClDecal::CB(ClShaderPassItem*)
{
    QzCallLog::record("ClDecal::CB");
    return 0;
}

// Clamps the index so that the reference names a real record: -1 gives record 0 and 9 gives record
// 4.
ClDecal::decalType& ClDecal::getDecal(int i)
{
    return sData.maDecals[i < 0 ? 0 : (i < scNumDecals ? i : scNumDecals - 1)];
}

int ClDecal::getNumActiveDecals()
{
    return sData.mNumActive;
}

// Null for an index out of range, or when initialize got no memory.
ClShaderInstance* ClDecal::getInstance(int i)
{
    return sData.mpInstances && i >= 0 && i < scNumInstances ? &sData.mpInstances[i].mInstance : nullptr;
}


void ClDecal::draw(ClWorldNode*, int)
{
    QzCallLog::record("ClDecal::draw");
}
