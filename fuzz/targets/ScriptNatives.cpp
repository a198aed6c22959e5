// Script natives: the input is one name byte count, that many bytes naming a
// native (a name that is not bound picks one by its bytes), then raw parameter
// words, big-endian (at most 64). The native is called once as a script calls
// it, from an image that also holds an object with a native object, a dynamic
// one not yet made, a text and a global word; the service pool has two slots
// and is ticked after the call, so timers and delays fire.
#include <cstring>
#include <string>
#include <vector>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/QzBE.h"
#include "Tarvo/GameAssets/ClScriptAsset.h"
#include "Tarvo/GameAttribs/ClTriggerManager.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "fuzz/FuzzTarget.h"
#include "support/NativeCallHarness.h"

namespace
{
constexpr size_t scMaxWords = NativeCallHarness::scMaxWords;

// The kind is kept beside the name because run must declare a latent native differently from the
// others.
struct Native
{
    std::string mName;
    ClScriptNativeDef::eKind mKind;
};
// Filled during setUp and left unchanged afterwards. pick hands out references into it and reduces
// its hash by its size, so growing it during a run could leave a reference dangling and change
// which native an input selects.
std::vector<Native> sgNatives;
// Set by run before the harness loads the image and read by bind, which takes no arguments and so
// cannot be handed it.
int sgObject = 0;

void collect(const char* name, ClScriptNativeDef::eKind kind)
{
    sgNatives.push_back({name, kind});
}

void setUp()
{
    QzFuzz::startMemory();
    // Without an image nothing binds, but every name is seen.
    QzSetNativeBindObserver(&collect);
    ClScriptAsset::registerScriptWrappers();
    // bind registers the same wrappers again for each input. With the observer still set, every
    // one of those calls would append the names to sgNatives once more.
    QzSetNativeBindObserver(nullptr);
    // The game camera lives in permanent memory, which each input rolls back:
    // made here, before any input, it stays for all of them.
    ClCameraMgr::getGameCamera();
}

// Passed to the harness, which needs it to run once the image is in place: registration binds
// nothing without one, and the object reference is resolved against it. If the allocation fails,
// the target simply stays without a native object.
void bind()
{
    ClScriptAsset::registerScriptWrappers();
    void* memory = ClMemory::allocate(sizeof(ClScriptObj), alignof(ClScriptObj));
    if (memory)
    {
        ClScript::initializeObject(ClScript::refToHeader(sgObject), new (memory) ClScriptObj());
    }
}

// An exact name wins; otherwise the bytes are hashed to an index, so every input reaches some
// native. The bytes "ab" give 97 * 31 + 98 = 3105, taken modulo the number of natives, and an
// empty name gives 0, the first one. The list must not be empty, or the modulo divides by zero;
// run checks that beforehand. Adding a native can change what an unmatched name picks, but not
// what a matched one does.
const Native& pick(const uint8_t* name, size_t length)
{
    const std::string text(reinterpret_cast<const char*>(name), length);
    unsigned int sum = 0;
    for (const Native& n : sgNatives)
    {
        if (n.mName == text)
        {
            return n;
        }
    }
    for (size_t i = 0; i < length; ++i)
    {
        sum = sum * 31u + name[i];
    }
    return sgNatives[sum % sgNatives.size()];
}

void run(const uint8_t* data, size_t size)
{
    if (size < 1 || sgNatives.empty())
    {
        return;
    }
    // A count larger than what is left is cut to the rest: with 3 bytes in all and a count of 10,
    // the name is 2 bytes long and no words follow.
    const size_t length = data[0] <= size - 1 ? data[0] : size - 1;
    const Native& native = pick(data + 1, length);
    std::vector<uint32_t> words;
    // Only whole words are taken. With 12 bytes and a name of 4, the words start at 5: one is
    // read, and the last three bytes are ignored.
    for (size_t at = 1 + length; at + 4 <= size && words.size() < scMaxWords; at += 4)
    {
        words.push_back(QzReadBE32(data + at));
    }

    // Each slot has the size of the largest service, so any kind fits, while having just two lets
    // a native meet a full pool.
    ClServiceManager::initialize(2, ClServiceManager::scLargestServiceSize);
    NativeCallHarness harness(&bind);
    ScriptImageBuilder& b = harness.mBuilder;
    // The seeds refer to places in this image by plain numbers, so adding something here or
    // changing the order can make them point elsewhere.
    const int cls = b.addClass("Target");
    // Gives the event name used by the seeds a handler to reach when a timer fires; it returns at
    // once.
    b.addHandler(cls, 0, "Timer", ScriptCode().ret(1, 0));
    sgObject = b.addObject(cls, "target");
    b.addObject(cls, "later", "ClScriptObj", 0, true, true);
    b.addGlobals(1);
    b.addString("Timer");
    // Results: a vector is the widest answer.
    harness.declare(native.mName, static_cast<int>(words.size()), 3,
                    native.mKind == ClScriptNativeDef::KIND_LATENT);
    // Set before the load, so it is in force for all that follows, including handlers run by the
    // ticks.
    ClScript::hostSetStepBound(20000);
    if (harness.load())
    {
        harness.invoke(native.mName, words);
        // Two ticks add up to 2.0, enough to take a delay of 1.0, as the seeds ask for, past its
        // end.
        ClServiceManager::tick(1.0f);
        ClServiceManager::tick(1.0f);
    }
    // The cleanup stands outside the test above, so it also runs after a failed load and nothing
    // set up here reaches the next input.
    ClScript::hostSetStepBound(0);
    ClTriggerManager::smManager.reset();
    ClScript::reset();
    ClServiceManager::initialize(0, 0);
}

// Builds the layout that run takes apart. "sauDelay" with one word gives 1 + 8 + 4 = 13 bytes: the
// count 8, the name, then the word at offset 9. The count is a single byte, so a name may have at
// most 255 characters, and run ignores words beyond its limit.
std::vector<uint8_t> input(const std::string& name, const std::vector<uint32_t>& words)
{
    // Sized once and written by index: GCC 12 at -O2 warns falsely on the
    // insert into a one-byte vector.
    std::vector<uint8_t> out(1 + name.size() + 4 * words.size());
    out[0] = static_cast<uint8_t>(name.size());
    std::memcpy(out.data() + 1, name.data(), name.size());
    for (size_t i = 0; i < words.size(); ++i)
    {
        QzWriteBE32(out.data() + 1 + name.size() + 4 * i, words[i]);
    }
    return out;
}

std::vector<std::vector<uint8_t>> seeds()
{
    // The bit pattern of the float 1.0, since parameters are passed as raw words.
    const uint32_t one = 0x3F800000u;
    // Serves two purposes: read as an int it is -1, read as a float it is a NaN.
    const uint32_t minusOne = 0xFFFFFFFFu;
    // Words carry no type; each native decides whether it reads an int, a float, a symbol or a
    // reference. The pair for "sauRandRangeInt" is the smallest and the largest 32-bit int, whose
    // distance of 4294967295 does not fit in a signed int. A misspelt name here raises no error:
    // pick quietly chooses another native by its bytes.
    return {
        input("sauPrintRef", {QzMakeSymbol("Timer"), 16u}),
        input("sauRandRangeInt", {0x80000000u, 0x7FFFFFFFu}),
        input("sauOrderedPositionFromBox", {0, 0, 0, 0, 0, 0, one, one, 0u, minusOne, 5u}),
        input("sauSendEventWithVector", {16u, QzMakeSymbol("Timer"), one, one, one}),
        input("sauSetTimer", {16u, 0u}),
        input("sauSetTimerWithEvent", {16u, one, QzMakeSymbol("Timer")}),
        input("sauStopTimer", {8u}),
        input("sauGetTimerTimeElapsed", {0x12345678u}),
        input("sauDelay", {one}),
        input("sauPersistent_SetWatcher", {16u, 7u, QzMakeSymbol("Timer")}),
        input("sauGetObjPosition", {minusOne}),
        input("sauReadBit", {5u, minusOne}),
        input("sauCreateSoundPathEmitter", {16u, 1u, 1u, minusOne}),
        input("sauAttachTriggerBox", {0u}),
        input("sauAttachSaveGameBox", {16u, one, one, one, 1u, 0u, 0u, 0u, 1u, 0u}),
        input("sauSetTriggerDetectableByAi", {16u, 1u}),
        input("sauGetNearestCharacterInCone", {16u, 0u, one, 360u, 1u, 1u, 1u}),
        input("sauCompareCounterValue", {16u, 3u, 7u}),
        input("sauGetSpriteInitialPosition", {0x7FFFFFFCu}),
        input("sauNavLinkToggle", {0u, 1u}),
        input("sauFireProjectileWithMissile", {16u, minusOne, QzMakeSymbol("Timer"), QzMakeSymbol("Timer"), 16u}),
        input("sauRelativeScriptedEventWithObject", {QzMakeSymbol("Timer"), 16u, 16u, 16u, 16u, 1u}),
        input("sauSetPropModifiers", {16u, 1u, 0u, 1u, 0u, 1u, 0u, 1u, 0u, 1u, 0u}),
        input("sauFaceObject", {16u, 16u}),
        input("sauGetUniqueSpriteID", {16u, 0u}),
        input("sauSetTransientName", {16u, QzMakeSymbol("Timer")}),
        input("sauCreateHomingBeacon", {one, one, one}),
        input("sauPlaylistLoadIndex", {0u, QzMakeSymbol("Timer"), minusOne}),
        input("sauComparePropHitPoints", {16u, 2u, minusOne}),
        input("sauSetObjPosition", {16u, one, one, one}),
        input("sauAddShakeEffect", {0u, 0u, 0u, one, one, one, one, one, one, 1u}),
        input("sauRemoveShakeEffect", {minusOne}),
        input("sauCreateTurnToComponent", {0u, 0u, 0u, one, one, one, 16u, 0x7FFFFFF0u}),
        input("sauCreateCoopComponent", {0u, 0u, 0u, one, 0u, 0u, one, one, one, one, one, one, one, one, one, one, one}),
        // Handle variables holding nothing (the global) or a foreign value (a header word).
        input("sauStopEffect", {8u}),
        input("sauStopCameraPfx", {16u}),
        input("sauStopShield", {16u, 20u}),
        input("sauStopDistanceFadeService", {24u}),
        input("sauKillDynamicLightObject", {20u}),
        input("sauHeatHaze", {16u, one, one, one, one, one, one, one, one, one, one}),
        input("sauStartShield", {16u, one, 1u, 1u, 1u}),
        input("sauCreateAsbestosPlane", {0u, 0u, 0u, one, one, one}),
        input("sauCreateDynamicLightObject", {5u, one, one, one, minusOne, one, one, one, one, one, one, one, one, one, one}),
        input("sauVibratePad", {1u, one, one, 1u, 0u, 0u, 0u, 0u, 0u}),
        input("sauGetQuestFlag", {0x7FFFFFF0u}),
        input("sauEnableReflections", {16u, 1u}),
        input("sauSetReverb2", {QzMakeSymbol("Timer"), 1u}),
        input("sauStartReconstitution", {16u, one, one}),
        input("sauAlphaFade", {16u, one, 0u, one}),
        input("sauSetPortalScaleGoal", {minusOne, one, 0u}),
        input("sauKeyOffSoundEmitter", {16u}),
        input("sauStopSegment", {20u, 0u, one}),
        input("sauAllocateSegmentAndWait", {QzMakeSymbol("Timer")}),
        input("sauSendSetSegmentVolume", {16u, one, one, 1u}),
        input("sauLoadBankAsync", {1u, QzMakeSymbol("Timer")}),
        input("sauParticleHardKill", {16u}),
        input("sauParticleAttachToBone", {16u, 7u, minusOne}),
        input("sauSetWeaponTrailID", {16u, minusOne}),
        input("sauRemoveService", {16u}),
        input("sauOpenDialogMessageBox", {16u}),
        input("sauGetNearestObjectiveInChain", {16u, 16u}),
        input("sauSetHP", {16u, minusOne, 0x80000000u}),
        input("sauStartPersistentInput", {16u, minusOne, 3u}),
        input("sauResolvePlayer", {7u}),
        input("sauGetPlayer", {0x80000000u}),
        input("sauAddToAiTargetList", {16u, 16u, 9u}),
        input("sauSetManeuverReference", {16u, 16u, one, one, one, one, one, one}),
        input("sauHintMessageBoxOpen", {QzMakeSymbol("Timer")}),
        input("sauActivateMenu", {QzMakeSymbol("Timer"), minusOne}),
        input("sauRemoveRotatorService", {16u, 16u}),
        input("sauAddPositionService", {16u, 16u}),
        input("sauGetPlayerProximityServicePosition", {20u}),
        input("sauRotateTo", {0u, one, one, one, one, 1u}),
        input("sauAddRotatorLoopService", {16u, 16u, one, 1u, 0u, 0u, 0u, 0u, 0u, 0u, one, 1u}),
    };
}
} // namespace

TARVO_FUZZ_TARGET(ScriptNatives, setUp, run, seeds)
