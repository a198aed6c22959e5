/*
 * Plays a cinematic for a level script, either from an asset already in memory or from a file
 * streamed into the one buffer that ClRudi lends out. A streamed cinematic goes from NOT_LOADED
 * through QUEUING (buffer reserved) and LOADING (file requested) to LOADED, and releaseBuffer
 * takes it back to the start. Scripts can preload and poll, or simply play, which blocks until the
 * load has settled. mpBrxData links the steps: loading sets it, playing needs it, and the end
 * message clears it.
 */
#include "Tarvo/GameRudi/ClCinematicObj.h"

#include <cstdio>
#include <cstring>

#include "HostSdk/VI/VI.h"
#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClLoadedCinematicAsset.h"
#include "QzEngine/Assets/ClStreamedCinematicAsset.h"
#include "QzEngine/ClEngine.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Rudi/ClBrx.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"

const ClRTTI ClCinematicObj::msRTTI = {"ClCinematicObj", &ClScriptObj::msRTTI};

namespace
{
bool devKey(const char* name)
{
    // The configuration returns an untyped pointer, read here as an int. A missing key counts as
    // off.
    const int* value = static_cast<const int*>(ClDevConfiguration::get(name));
    return value && *value != 0;
}

// A stream read into the buffer is checked whole before its offsets move.
bool acceptStream(void* buffer, int bytes, const char* path)
{
    auto* brx = static_cast<ClBrx*>(buffer);
    // The size is tested before the conversion to unsigned, where -1 would become 4294967295 and
    // pass for a huge stream.
    if (bytes <= 0 || !brx->verify(uint32_t(bytes), path))
    {
        return false;
    }
    return brx->correctOffsets();
}
} // namespace

ClCinematicObj::ClCinematicObj()
{
    // Runs after the base constructor, so the object reports this class and not its base.
    mpRTTI = &msRTTI;
}

void ClCinematicObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClCinematicObj> scaMethods[] = {
        {"sauSetPosition", &ClCinematicObj::sauSetPosition},
        {"sauSetRotation", &ClCinematicObj::sauSetRotation},
        {"sauSetSector", &ClCinematicObj::sauSetSector},
        {"sauCinematicInit", &ClCinematicObj::sauCinematicInit},
        {"sauCinematicPlay", &ClCinematicObj::sauCinematicPlay},
        {"sauCinematicStop", &ClCinematicObj::sauCinematicStop},
        {"sauCinematicPreload", &ClCinematicObj::sauCinematicPreload},
        {"sauCinematicDoneLoading", &ClCinematicObj::sauCinematicDoneLoading},
        {"sauCinematicStartupInit", &ClCinematicObj::sauCinematicStartupInit},
        {"sauCinematicStartupPlay", &ClCinematicObj::sauCinematicStartupPlay},
        {"sauCinematicSetVideoCaptureBase", &ClCinematicObj::sauCinematicSetVideoCaptureBase},
        {"sauCinematicSetRelative", &ClCinematicObj::sauCinematicSetRelative},
        {"sauCinematicSetSkippable", &ClCinematicObj::sauCinematicSetSkippable},
        {"sauCinematicSetDeferStart", &ClCinematicObj::sauCinematicSetDeferStart},
        {"sauCinematicSetMinSkipWaitTime", &ClCinematicObj::sauCinematicSetMinSkipWaitTime},
        {"sauCinematicSetSmoothCameraTransition", &ClCinematicObj::sauCinematicSetSmoothCameraTransition},
        {"sauCinematicUnload", &ClCinematicObj::sauCinematicUnload},
    };
    QzBindScriptMethods("ClCinematicObj", scaMethods);
}

void ClCinematicObj::setAssetCollection(SYMBOL collection)
{
    const ClAssetCollection* assets = QzAssetRepository::getAssetCollection(collection);
    if (!assets)
    {
        // An unknown collection leaves the previous assets and name in place.
        return;
    }
    mCollectionName = collection;
    // Either pointer may be null. When both are set, the loaded asset takes precedence in init and
    // play.
    mpCineAsset = assets->getAsset<ClLoadedCinematicAsset>("cine");
    mpCineStreamingAsset = assets->getAsset<ClStreamedCinematicAsset>("cine_streaming");
}

bool ClCinematicObj::holdsBuffer() const
{
    // The buffer is shared by all cinematics, so the object's own pointer is not enough: ClRudi
    // must also name this object as the owner.
    return mpStreamingBuffer && ClRudi::getStreamingBufferOwner() == this;
}

// The release call below names no owner, so this may run only while the object holds the buffer.
// Unload and the end message check holdsBuffer first; the loading code gets here only after a
// preload has reserved it.
void ClCinematicObj::releaseBuffer()
{
    if (mStreamingHandle)
    {
        // The file is closed before the buffer goes back, because its read is aimed at that
        // memory.
        ClFile::close(mStreamingHandle);
        mStreamingHandle = 0;
    }
    // Cleared only when it points into the buffer; data of a loaded asset stays valid.
    if (mpBrxData && mpBrxData == mpStreamingBuffer)
    {
        mpBrxData = nullptr;
    }
    ClRudi::releaseStreamingBuffer();
    mStreamingStatus = NOT_LOADED;
    mpStreamingBuffer = nullptr;
}

// Only reserves the buffer; the file is requested by the first cinematicDoneLoading. False means
// the buffer could not be had and the call may be repeated. True also covers the cases with
// nothing to reserve.
bool ClCinematicObj::cinematicPreload()
{
    if (!mpCineStreamingAsset)
    {
        return true;
    }
    if (mStreamingStatus != NOT_LOADED)
    {
        return true;
    }
    const int size = int(mpCineStreamingAsset->getSize());
    void* buffer = ClRudi::allocateStreamingBuffer(size, this);
    ClScriptObj* owner = ClRudi::getStreamingBufferOwner();
    // A second try makes sense only when another cinematic owns the buffer. With no owner the
    // failure has a different cause that stopping would not cure.
    if (!buffer && owner && owner != this)
    {
        // Its handler may stop its cinematic and give the buffer back.
        if (owner->mpObjHeader)
        {
            ClScript::handleEvent(owner->mpObjHeader, "Stop");
        }
        buffer = ClRudi::allocateStreamingBuffer(size, this);
    }
    if (!buffer)
    {
        return false;
    }
    mpStreamingBuffer = buffer;
    mStreamingStatus = QUEUING;
    return true;
}

// Advances the load by one step per call. True means the waiting is over, not that it worked:
// after a failure mpBrxData is not set to the stream, and play then reports the end.
bool ClCinematicObj::cinematicDoneLoading(bool wait)
{
    if (!mpCineStreamingAsset)
    {
        return true;
    }
    // The folder prefix takes five characters and the terminator one, which leaves 58 for the file
    // name; a longer one is cut off.
    char path[64];
    std::snprintf(path, sizeof(path), "cine\\%s", mpCineStreamingAsset->getFilename());
    switch (mStreamingStatus)
    {
    case QUEUING:
    {
        ClDevConsole::printf("ClCinematicObj: Loading '%s'...", path);
        const int queued =
            ClFile::load(path, ClRudi::getStreamingBufferSize(), mpStreamingBuffer, false, mStreamingHandle);
        // Loads that settle at once (repeatable runs) are done here already.
        if (queued != ClFile::eStatusQueued && queued != ClFile::eStatusDone)
        {
            ClDevConsole::printf("ERROR: Could not load streaming cinematic '%s'\n", path);
            // Asking again would fail the same way every frame: the load ends,
            // the buffer goes back and play reports the end.
            releaseBuffer();
            return true;
        }
        ClDevConsole::printf("\n");
        // Set before the early return, so the next call polls the handle and does not request the
        // file again.
        mStreamingStatus = LOADING;
        if (queued == ClFile::eStatusQueued)
        {
            return false;
        }
        [[fallthrough]];
    }
    case LOADING:
    {
        const int status = ClFile::getStatus(mStreamingHandle);
        if (status == ClFile::eStatusDone)
        {
            // The size has to be read while the handle is still open.
            const int bytes = ClFile::getSize(mStreamingHandle);
            ClFile::close(mStreamingHandle);
            // Zeroed so that releaseBuffer, which may follow at once, does not close the handle a
            // second time.
            mStreamingHandle = 0;
            if (!acceptStream(mpStreamingBuffer, bytes, path))
            {
                // Never played: play finds no stream and ends at once.
                releaseBuffer();
                return true;
            }
            mStreamingStatus = LOADED;
            // Published only after the check and the offset correction, so play never sees a raw
            // stream.
            mpBrxData = mpStreamingBuffer;
            if (wait)
            {
                ClRudi::preloadCinematicAndWait(mpBrxData);
            }
            else
            {
                ClRudi::preloadCinematic(mpBrxData);
            }
            return true;
        }
        if (status == ClFile::eStatusReadError || status == ClFile::eStatusNotFound ||
            status == ClFile::eStatusBufferTooSmall)
        {
            // A load that cannot finish ends the wait: the buffer goes back and
            // play reports the end.
            ClDevConsole::printf("ClCinematicObj: {rERROR}: streaming cinematic '%s' failed to load (status %d)\n",
                                 path, status);
            releaseBuffer();
            return true;
        }
        // Any other status counts as still loading.
        return false;
    }
    case LOADED:
        return true;
    default:
        // NOT_LOADED ends up here: false until a preload reserves the buffer, and again after a
        // failed load has given it back.
        return false;
    }
}

void ClCinematicObj::cinematicStartupInit()
{
    if (mpCineAsset)
    {
        mpBrxData = mpCineAsset->getBrxData();
    }
    else if (mpCineStreamingAsset)
    {
        // If the preload gets no buffer the status stays NOT_LOADED, the loop below is skipped and
        // play finds no stream.
        if (mStreamingStatus == NOT_LOADED)
        {
            cinematicPreload();
        }
        while (mStreamingStatus == QUEUING || mStreamingStatus == LOADING)
        {
            if (cinematicDoneLoading(true))
            {
                break;
            }
            VIWaitForRetrace();
            // This loop holds up the normal frame, so it must drive the file loading itself;
            // otherwise the status might never change.
            ClEngine::tickLoadIO();
        }
    }
    if (mpBrxData)
    {
        ClRudi::ClRudiParams params;
        params.pBrxData = mpBrxData;
        ClRudi::setInitialSector(params);
    }
}

// Answers whether this cinematic was seen before and, if not, records it as seen, so it should be
// asked once per play. With a count of 3 it searches entries 0 to 2; on a miss it writes the name
// to entry 3, raises the count to 4 and returns false. The next play finds it and returns true.
bool ClCinematicObj::checkForSkip(SYMBOL name)
{
    if (devKey("ALLOW_IGC_SKIP") || devKey("ALLOW_SKIP_ANY_IGC"))
    {
        return true;
    }
    ClPersistentStore& store = ClPersistentStore::sCurrentStore;
    const int countIndex = ClPersistentStore::getIndex(ClPersistentStore::getHash("/SkipIGC/Count"));
    const int* stored = countIndex >= 0 ? store.getIntData(countIndex) : nullptr;
    int count = stored ? *stored : 0;
    // The count comes from a save: never negative, never past the history.
    count = count < 0 ? 0 : count;
    char key[64];
    for (int i = 0; i < count && i < scMaxViewed; ++i)
    {
        std::snprintf(key, sizeof(key), "/SkipIGC/Viewed/%d", i);
        const int index = ClPersistentStore::getIndex(ClPersistentStore::getHash(key));
        const SYMBOL* viewed = index >= 0 ? store.getSymbolData(index) : nullptr;
        if (viewed && *viewed == name)
        {
            return true;
        }
    }
    // A full history takes no new names, so a cinematic that is not in it stays unskippable.
    if (count >= scMaxViewed)
    {
        return false;
    }
    std::snprintf(key, sizeof(key), "/SkipIGC/Viewed/%d", count);
    const int index = ClPersistentStore::getIndex(ClPersistentStore::getHash(key));
    if (SYMBOL* slot = index >= 0 ? store.getSymbolData(index) : nullptr)
    {
        *slot = name;
        ClPersistentStore::triggerWatchers(index);
    }
    if (int* counter = countIndex >= 0 ? store.getIntData(countIndex) : nullptr)
    {
        *counter = count + 1;
        ClPersistentStore::triggerWatchers(countIndex);
    }
    return false;
}

void ClCinematicObj::cinematicStartupPlay()
{
    if (!mpBrxData)
    {
        if (mpObjHeader)
        {
            // A script waiting for the end would otherwise wait forever, since nothing is going to
            // play.
            ClScript::handleEvent(mpObjHeader, "CinematicEnded");
        }
        return;
    }
    ClRudi::ClRudiParams params;
    // checkForSkip is reached only for a skippable cinematic with a loaded asset, so others are
    // never entered in the history.
    params.mSkippable = mbSkippable && mpCineAsset ? checkForSkip(mCollectionName) : false;
    params.mDeferStart = mbDeferStart;
    params.mSmoothCameraTransition = mbSmoothCameraTransition;
    // The development key applies even to cinematics the script did not mark as skippable.
    if (devKey("ALLOW_SKIP_ANY_IGC"))
    {
        params.mSkippable = true;
    }
    // Follows the same precedence as cinematicStartupInit: streamed only when there is no loaded
    // asset.
    params.bStreamedAssets = !mpCineAsset && mpCineStreamingAsset;
    params.pBrxData = mpBrxData;
    params.pScriptObj = this;
    if (mbRelative)
    {
        params.mRelativeType = 2;
        // Position and sector are taken at this moment, so the object must be in place before
        // play.
        params.mRelativeMatrix = mLocation.mMatrix;
        params.mRelativeSector = mSectorIndex;
    }
    if (!ClRudi::start(params))
    {
        ClDevConsole::printf("ClCinematicObj: {yWARNING}: \"%s\" could not start\n", mpObjName ? mpObjName : "");
    }
}

void ClCinematicObj::cinematicPlay()
{
    cinematicStartupInit();
    cinematicStartupPlay();
}

void ClCinematicObj::cinematicStop()
{
    if (mpBrxData)
    {
        // Stops this object's cinematic only. The buffer and mpBrxData are left for handleMessage
        // to clear when the stop is reported.
        ClRudi::stopSpecificCinematic(mpBrxData);
    }
}

void ClCinematicObj::cinematicUnload()
{
    if (mpCineStreamingAsset && holdsBuffer())
    {
        releaseBuffer();
    }
}

bool ClCinematicObj::handleMessage(const ClMsg* msg)
{
    const char* name = msg->mType == ClMsg::MSG_GENERIC ? msg->getName() : nullptr;
    if (name && (std::strcmp(name, "CinematicEnded") == 0 || std::strcmp(name, "CinematicStopped") == 0))
    {
        // Read before the buffer is released, because for a streamed cinematic this data lies
        // inside it.
        const auto* brx = static_cast<const ClBrx*>(mpBrxData);
        if (brx && brx->mCameraLockout && brx->mPlayerLockout)
        {
            ClTargetableManager::smManager.forceEncounterUpdate();
        }
        if (mpCineStreamingAsset && holdsBuffer())
        {
            releaseBuffer();
        }
        // Cleared for loaded assets too, so another play has to go through cinematicStartupInit
        // again.
        mpBrxData = nullptr;
    }
    // Passed on in every case, so the base class still handles the end messages after the cleanup.
    return ClScriptObj::handleMessage(msg);
}

void ClCinematicObj::sauCinematicInit()
{
    // Starts as null so that a missing parameter leaves the current assets alone.
    const char* name = nullptr;
    ClScript::getParam(name);
    if (name)
    {
        setAssetCollection(QzMakeSymbol(name));
    }
}

void ClCinematicObj::sauCinematicPreload()
{
    ClScript::returnValue(cinematicPreload());
}

void ClCinematicObj::sauCinematicDoneLoading()
{
    // Polls without blocking, so a script can call it each frame; only cinematicStartupInit asks
    // for the waiting form.
    ClScript::returnValue(cinematicDoneLoading(false));
}

void ClCinematicObj::sauCinematicSetVideoCaptureBase()
{
    const char* base = nullptr;
    ClScript::getParam(base);
    // Development only; the base must be a plain file name.
    if (devKey("CINE_VIDCAP") && base && *base && !std::strchr(base, '/') && !std::strchr(base, '\\') &&
        !std::strstr(base, ".."))
    {
        mpVideoCaptureBase = base;
    }
}

void ClCinematicObj::sauCinematicSetRelative()
{
    // This flag and the skip, defer and camera flags below are read when cinematicStartupPlay
    // fills its parameters, so a script must set them before it plays.
    ClScript::getParam(mbRelative);
}

void ClCinematicObj::sauCinematicSetSkippable()
{
    ClScript::getParam(mbSkippable);
}

void ClCinematicObj::sauCinematicSetDeferStart()
{
    ClScript::getParam(mbDeferStart);
}

void ClCinematicObj::sauCinematicSetMinSkipWaitTime()
{
    ClScript::getParam(mMinSkipWaitTime);
}

void ClCinematicObj::sauCinematicSetSmoothCameraTransition()
{
    ClScript::getParam(mbSmoothCameraTransition);
}
