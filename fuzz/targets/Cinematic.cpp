// Cinematic instruction streams: the input is the stream, loaded as the one
// "LoadedCinematic" asset of an inline wad (checked whole, relocated once);
// a loaded stream is scanned, every key track it holds is played to its end
// by an interpolator, and the stream is played by the player over a recording
// interface for at most 120 frames (skipped half way when it is still going),
// then stopped.
#include <new>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClLoadedCinematicAsset.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Rudi/ClBrx.h"
#include "QzEngine/Rudi/ClBrxInterpolator.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzEngine/Rudi/ClRudiInterface.h"
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/AnimWriter.h"
#include "support/BrxWriter.h"
#include "support/RudiRecorder.h"

namespace
{
// Plays one record's key track on a fresh interpolator. getKeyTrack supplies the offsets and the
// key size. A record for which it returns false is left alone, so run can pass in every record it
// walks over.
void playTrack(const ClBrx::ClInstruction& record)
{
    ClBrx::ClKeyTrack track;
    if (!ClBrx::getKeyTrack(record, track))
    {
        return;
    }
    // The count sits inside the record at the offset the track reports. For the type, a count
    // offset of 8 reads bytes 4 to 7; a smaller offset would reach the record's first four bytes
    // or the memory in front of it, so 2 is used instead.
    const auto& count = record.at<QzBE<int32_t>>(track.mCountOffset);
    // The word before the count is the type in most records; any word serves here.
    const int32_t type = track.mCountOffset >= 8 ? int32_t(record.at<QzBE<int32_t>>(track.mCountOffset - 4)) : 2;
    // The keys are addressed in place inside the loaded stream, so the wad must stay loaded until
    // playback ends; run unloads it last.
    const uint8_t* keys = record.bytes() + track.mKeysOffset;
    ClBrxInterpolator interpolator;
    interpolator.initializeQuaternion();
    // The same count goes to allocate and later to the set call, so the storage and the key array
    // agree in length.
    interpolator.allocate(ClBrxInterpolator::eCubic, count);
    // Frame 0 runs unconditionally because it hands over the keys; isPlaying is asked only from
    // frame 1 on. The tick argument is 16.7 times the frame number, so 0, 16.7, 33.4 and at most
    // 1052.1 at frame 63.
    for (int frame = 0; frame < 64 && (frame == 0 || interpolator.isPlaying()); ++frame)
    {
        ClVector3d key;
        ClQuaternion rotation;
        // The key size alone chooses the interpolation. A size that matches neither ClKey1d nor
        // ClKey3d is handled as ClKey4d in the last branch.
        if (track.mKeySize == sizeof(ClBrx::ClKey1d))
        {
            if (frame == 0)
            {
                interpolator.set1d(count, reinterpret_cast<const ClBrx::ClKey1d*>(keys));
            }
            interpolator.tick1d(16.7f * float(frame));
        }
        else if (track.mKeySize == sizeof(ClBrx::ClKey3d))
        {
            if (frame == 0)
            {
                interpolator.set3d(type, count, reinterpret_cast<const ClBrx::ClKey3d*>(keys));
            }
            interpolator.tick3d(16.7f * float(frame));
            // The value is dropped; reading it back after each tick is the purpose of the call.
            interpolator.getKeyValue3d(key);
        }
        else
        {
            if (frame == 0)
            {
                interpolator.set4d(type, count, reinterpret_cast<const ClBrx::ClKey4d*>(keys));
            }
            interpolator.tickQuaternion(16.7f * float(frame));
            interpolator.getKeyValueQuaternion(rotation);
        }
    }
}

// The level's one character, with a draw state and a figure without a skeleton.
struct FuzzCharacter
{
    // Members are built in declaration order before this body runs and destroyed in reverse, so
    // mDraw goes away before the mObject it was added to.
    FuzzCharacter()
    {
        mDraw.mState.init(&mDraw);
        mObject.addAttribute(&mDraw);
    }
    MessageNoter mObject;
    ClDrawAttrib mDraw;
    ClRuvoActor mFigure;
};

void play(ClBrx* brx)
{
    // The recorder lives across inputs, which is why its lists are cleared below before each
    // playback.
    static RudiRecorder sGame;
    // Each input meets the character as new.
    static FuzzCharacter sCharacter;
    // Destroying and rebuilding in the same storage keeps destructor and constructor calls paired,
    // including the one the static gets at exit. On the first call the character just built is
    // replaced at once.
    sCharacter.~FuzzCharacter();
    FuzzCharacter* spCharacter = new (&sCharacter) FuzzCharacter();
    sGame.maCalls.clear();
    sGame.maNames.clear();
    sGame.maHeldProps.clear();
    sGame.maProbes.clear();
    // The name matches the "hero" actor that the first seed creates.
    sGame.mCharacterName = QzMakeSymbol("hero");
    sGame.mpCharacter = &spCharacter->mObject;
    sGame.mpFigure = &spCharacter->mFigure;
    sGame.mMemory = 128 * 1024;
    // The interface is in place before the player is initialized and is taken away only after
    // reset, so the player has it for the whole run.
    ClRudiInterface::smpInterface = &sGame;
    ClRudi::initialize(false);
    // The script object is a local whose address goes into params, so playback has to be over
    // before this function returns.
    MessageNoter script;
    ClRudi::ClRudiParams params;
    params.pBrxData = brx;
    params.pScriptObj = &script;
    params.mSkippable = true;
    params.mDeferStart = true;
    // When start refuses the stream, the frame loop and stop are skipped, but reset and the
    // clearing of the interface still happen.
    if (ClRudi::start(params))
    {
        // The loop ends early once slot 0 is free. The first tick advances by 0 and each later one
        // by 33, so 120 frames add up to 3927.
        for (int frame = 0; frame < 120 && ClRudi::getSlotState(0) != ClRudi::eFree; ++frame)
        {
            ClRudi::tick(frame == 0 ? 0.0f : 33.0f);
            ClRudi::getCameraPosition();
            ClRudi::getCameraDirection();
            // The skip comes after the tick of frame 60, at 1980, and leaves up to 59 frames to
            // play on from there.
            if (frame == 60)
            {
                ClRudi::skip();
            }
        }
        // This also runs when the loop ended on a free slot, so stop is called on a finished
        // playback as well.
        ClRudi::stop();
        ClRudi::tick(0.0f);
    }
    ClRudi::reset();
    ClRudiInterface::smpInterface = nullptr;
}

// Loads, checks, scans and plays one input. A failed load or a missing asset gives a null cine and
// goes straight to the unload.
void run(const uint8_t* data, size_t size)
{
    const ClAssetCollection* collection = QzFuzzLoadCollection("LoadedCinematic", "cine", data, size);
    if (const ClLoadedCinematicAsset* cine =
            collection ? collection->getAsset<ClLoadedCinematicAsset>("cine") : nullptr)
    {
        const auto* brx = static_cast<const ClBrx*>(cine->getBrxData());
        // Nothing walks the records before verify has accepted the stream, because the loop below
        // has no bound of its own and ends only on eOpEnd.
        if (brx->verify())
        {
            ClBrx::ClBrxInfo info;
            brx->getBrxInfo(info);
            int sector = 0;
            brx->getInitialSector(sector);
            ClVector3d pos;
            brx->getInitialActorPos(1, pos);
            for (const ClBrx::ClInstruction* record = brx->getFirstInstruction(); record->mOpcode != ClBrx::eOpEnd;
                 record = record->next())
            {
                playTrack(*record);
            }
            // Playing comes last, after the read-only passes, because the player takes a non-const
            // stream.
            play(const_cast<ClBrx*>(brx));
        }
    }
    // Unloading happens on every path, so the next input starts without this one's wad.
    QzAssetRepository::unloadWad("Fuzz");
}

// Three streams: a long one that mixes camera, actor, prop, light and event records, a single
// track with one key, and one with no records added.
std::vector<std::vector<uint8_t>> seeds()
{
    using Key3d = BrxWriter::Key3d;
    using Key4d = BrxWriter::Key4d;
    const float at[3] = {1, 2, 3};
    const std::vector<Key3d> path = {{0, {0, 0, 0}, 4}, {400, {1, 0, 0}}, {400, {2, 1, 0}}, {400, {2, 2, 1}, 3}};
    return {BrxWriter()
                .lockout(true, true)
                .screenTrack(1792, {{0, 1}, {300, 0}})
                .screenLetterbox(true)
                .segment("Music_Opening")
                .cameraTranslate("Hall", 6, path, true)
                .cameraRotate(4, {Key4d{}, Key4d{500, {0, 0, 0.7071f, 0.7071f}}})
                .cameraFov({{0, 45}, {800, 30, 2}})
                .cameraTarget(3, path)
                .actorCreate(1, "hero", "Hero", at, "Hall")
                .actorRegisterAnimation(1, AnimWriter::figure().write())
                .actorTranslate(1, "Hall", 2, path)
                .actorNoteTrack(1, 0, 3, {0, 0, 0, 1})
                .actorCreate(4, "extra", "Extra", at, "Hall")
                .actorSetTargetPosition(4, true, true, path)
                .actorRotate(1, 2, {Key4d{}, Key4d{500, {0, 0, 0.7071f, 0.7071f}}})
                .actorSetTargetRotation(4, {Key4d{}, Key4d{500, {0, 0, 1, 0}}})
                .actorDoAnimation(1, 3, 200, true)
                .actorHoldParticle(1, "Spark", 2, true)
                .actorHoldProp(1, "cup", "Cup", 2, true)
                .actorSwitch(803, 1, false)
                .actorSwitch(819, 1, true)
                .actorSwitch(817, 1, true)
                .actorFinalState(1, at, 3, "Hall")
                .propCreate(2, "crate", "Crate", at, "Hall")
                .propTranslate(2, "Hall", 6, path)
                .propSubobjTranslate(2, 2, 0, path)
                .lightCreate(3)
                .lightOnOff(3, true)
                .lightColor(3, 2, {{0, {1, 1, 1}}, {200, {1, 0, 0}}})
                .lightRange(3, {{0, 10}, {200, 4}})
                .wait(600)
                .gameEvent(7)
                .audioEvent(8)
                .subtitle("LINE_1")
                .soundFX(1, 2)
                .write(),
            BrxWriter().cameraTranslate("Hall", 2, {Key3d{}}).wait(1).write(), BrxWriter().write()};
}
} // namespace

TARVO_FUZZ_TARGET(Cinematic, QzFuzzStartAssets, run, seeds)
