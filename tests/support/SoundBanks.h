#pragma once
#include <initializer_list>
#include <memory>

#include "QzEngine/Audio/ClAudioData.h"
#include "QzMath/ClVector3d.h"
#include "support/BankWriter.h"

class TestDisc;

// The sound interface started as the engine starts it, over the real audio
// machine with its mixer offline and console time stepped by hand, with banks
// written onto a disc and loaded through it: the fixture of the tests of the
// sound's callers. Everything it starts is stopped again when it goes.
class SoundBanks
{
public:
    // Over `disc`, whose file layer runs; without one, over a disc of its own
    // whose file layer it starts and stops.
    explicit SoundBanks(TestDisc* disc = nullptr);
    ~SoundBanks();
    SoundBanks(const SoundBanks&) = delete;
    SoundBanks& operator=(const SoundBanks&) = delete;

    // Writes the bank as "ww/<file>" and adds it, without loading it.
    void addFile(const char* file, const BankOptions& bank);
    // Writes, allocates and loads the bank; false unless it ends loaded.
    bool load(const BankOptions& bank, int size = 0);

    // A silence cue of `ms`: it needs no voice and ends on the cue table's own
    // clock (advance), so a test decides when it is done.
    static BankCue silence(int cueId, int ms, bool spatialised = false, bool looping = false);
    // A bank of silence cues of 100 ms, each 2D unless listed as spatialised.
    static BankOptions silentBank(int bankId, std::initializer_list<int> cues,
                                  std::initializer_list<int> spatialised = {});
    // The listener there, valid after the tick this runs.
    static void setListener(const ClVector3d& position);
    // The cue tables by that much time.
    static void advance(int ms);
    // The live cues of bank and cue id (fire-and-forget ones too); `last`
    // gets the last of them, null when none.
    static int countLive(int bankId, int cueId, const ClAudioData::ClCue** last = nullptr);

    // Music for the players: a segment of a few seconds with a jump marker
    // every 0.15 s, and `types` playlist types that each play it (their data
    // lives as long as the heap). Loaded into `player` at `type` and run until
    // it plays (or only loaded, without `play`); false if it does not.
    bool playMusic(int player, int types, int type, bool play = true);
    // Sound frames (a field's worth of mixing each) until the player plays
    // `type`; false if it does not within `frames`.
    static bool runUntilPlaying(int player, int type, int frames = 400);
    static void runFrames(int frames);

private:
    std::unique_ptr<TestDisc> mpOwnDisc;
    TestDisc* mpDisc;
    bool mbFileLayer = true;
};
