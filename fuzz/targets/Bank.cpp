// Sound banks: the input is the header part of a bank file as a bank slot
// holds it (cut to 65,536 bytes, zeros after), checked and fixed up, then every
// record the tables name walked as the sound system will. A bank that passes is
// then loaded from the disc (its waves silent) and its first cues played on the
// mixer: allocated with their random draws, keyed on for two frames, freed.
#include "HostSdk/AX/AX.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClAudioMachineMemory.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzEngine/Audio/ClBankType.h"
#include "QzEngine/Audio/ClCategory.h"
#include "QzMachine/Memory/ClMemory.h"
#include "fuzz/FuzzTarget.h"
#include "support/BankWriter.h"

#include <algorithm>

namespace
{
// The wave size comes from the input and decides how large a file play builds, so this bounds the
// memory and disc work for one input. A bank asking for more is still walked, but not played.
constexpr uint32_t scMostWaveBytes = 1u << 20;
// Bounds the mixer time one input can take, as each cue played costs three frames.
constexpr int scCuesPlayed = 16;

void setUp()
{
    QzFuzz::startSound();
}

// Each pass moves the mixer one frame before the cue and machine ticks, so these run after the
// frame's sound has been stepped.
void frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        AXHostStepFrames(1);
        ClAudioData::tickCues(5.0f);
        ClAudioVirtualMachine::tick();
    }
}

// The whole file from the disc, as a level loads it: the header part, then
// its waves (zeros).
void play(const uint8_t* data, size_t size, const ClBankType& checked)
{
    const uint32_t waves = checked.waveDataSize();
    const int id = checked.id();
    if (waves > scMostWaveBytes || id == 0 || !ClAudioData::initializeBanks())
    {
        return;
    }
    // The file starts as zeros, so a short input is padded and the waves are silent. The copy
    // takes the raw input, not the checked bank, because correctOffsets has already changed the
    // offsets there and the load has to do that work itself.
    std::vector<uint8_t> file(ClBankType::scWaveFileOffset + waves, 0);
    std::copy(data, data + std::min<size_t>(size, ClBankType::scSlotSize), file.begin());
    QzFuzz::writeDiscFile("ww/fuzz.bnk", file);
    // Cues, banks, wave memory and the listener are shared between inputs, so they are reset here
    // to keep an earlier bank from affecting this one.
    ClAudioMachineMemory::reset();
    ClAudioData::categories().reset();
    ClAudioData::resetCues();
    ClAudioData::resetBanks();
    ClAudioData::resetListener();
    if (ClAudioData::allocateBank(id, 0) && ClAudioData::loadBank(id, "fuzz.bnk"))
    {
        // Loading advances by ticks; the limit of ten keeps a bank that never finishes from
        // hanging the run.
        for (int i = 0; i < 10 && ClAudioData::isBankLoading(id); ++i)
        {
            ClAudioData::tickBanks();
        }
    }
    const ClAudioData::ClBank* bank = ClAudioData::getLoadedBank(id);
    // The null test comes first, so a bank that failed to load plays nothing and its count isn't
    // read.
    for (int i = 0; bank && i < bank->mpBankType->cueTypeCount() && i < scCuesPlayed; ++i)
    {
        ClAudioData::ClCueRequest request;
        request.mBankId = id;
        request.mCueId = bank->mpBankType->cueTypes()[i].mCueId.get();
        int handle = ClAudioData::allocateCueHandle(request, false, false);
        ClAudioData::keyOnCue(handle);
        frames(2);
        ClAudioData::freeCue(handle);
        // One more frame after the free lets the mixer and the ticks run once with the cue gone.
        frames(1);
    }
    ClAudioData::resetCues();
    ClAudioData::resetBanks();
}

// Being volatile, it makes the sum in walk count as used, so the compiler can't drop the reads
// that feed it.
volatile uint32_t sSink;

// Must run after correctOffsets succeeds, since it follows the cue values as addresses and relies
// on the counts stored in the bank.
void walk(const ClBankType& bank)
{
    uint32_t sum = 0;
    for (int i = 0; i < bank.cueTypeCount(); ++i)
    {
        const ClCueType& cue = bank.cueTypes()[i];
        sum += uint32_t(cue.mCueId.get()) + cue.kind();
        // An alias's value isn't followed as an address. For the other kinds it is converted, but
        // only lists, layered cues and material tables are read through it.
        const void* value = cue.kind() == ClCueType::eAlias ? nullptr : QzFromAddress(cue.mValue.get());
        if (cue.kind() == ClCueType::eList && value)
        {
            const ClListType& list = *static_cast<const ClListType*>(value);
            for (int e = 0; e < list.mCount.get(); ++e)
            {
                sum += uint32_t(list.mpEntries.get()[e].mType.get());
            }
        }
        if (cue.kind() == ClCueType::eLayered && value)
        {
            const ClLayeredCueType& layers = *static_cast<const ClLayeredCueType*>(value);
            for (int l = 0; l < layers.mLayers.get(); ++l)
            {
                sum += uint32_t(layers.mpCueIds.get()[l].get());
            }
        }
        if (cue.kind() == ClCueType::eMaterial && value)
        {
            const ClMaterialTable* table = static_cast<const ClMaterialTableRef*>(value)->mpTable.get();
            for (const ClMaterialEntry& entry : table->maEntries)
            {
                sum += uint32_t(entry.mType.get());
            }
        }
    }
    sSink = sum;
}

void run(const uint8_t* data, size_t size)
{
    auto* slot = static_cast<uint8_t(*)[ClBankType::scSlotSize]>(ClMemory::allocate(ClBankType::scSlotSize, 32));
    if (!slot)
    {
        return;
    }
    QzFuzz::readInto(*slot, data, size);
    ClBankType& bank = *reinterpret_cast<ClBankType*>(*slot);
    // Tells correctOffsets how many bytes really came from the input, not the padded slot size: a
    // 500-byte input gives 500.
    const uint32_t loaded = size < ClBankType::scSlotSize ? uint32_t(size) : ClBankType::scSlotSize;
    // The bank's own id is handed to its header check, so an input needn't carry a particular one.
    // Offsets are corrected only once the header passes, and walk and play depend on both.
    if (bank.checkHeader(bank.id(), "fuzz.bnk", 0) &&
        bank.correctOffsets(loaded, ClBankType::scWaveFileOffset, 0, 1u << 22, "fuzz.bnk"))
    {
        walk(bank);
        bank.getCueType(1);
        play(data, size, bank);
    }
}

std::vector<std::vector<uint8_t>> seeds()
{
    BankOptions every = bankWithTone(3, 1, 10, 440.0f, 140);
    every.mLists.push_back(BankList{1, {{1, 50, 0}, {2, 49, 1}, {0, 0, 0}}});
    std::array<int, 56> feet;
    feet.fill(0);
    every.mFootsteps.push_back(feet);
    std::array<BankMaterialEntry, 28> materials{};
    materials[1] = {1, 0, ""};
    materials[2] = {3, 0, ""};
    materials[3] = {4, 0, "seg"};
    every.mMaterials.push_back(materials);
    every.mLayered.push_back({1, 1});
    // Adds one cue for each kind from 0 to 8, with ids 10 to 18, so id 13 is the cue of kind 3.
    for (int kind = 0; kind <= 8; ++kind)
    {
        BankCue cue;
        cue.mCueId = 10 + kind;
        cue.mKind = kind;
        cue.mValue = kind == 6 ? 1 : 0;
        cue.mSegment = "seg";
        every.mCues.push_back(cue);
    }
    std::vector<std::vector<uint8_t>> out;
    for (const BankOptions& options : {bankWithTone(1, 1, 10, 440.0f, 140), every})
    {
        BankLayout layout;
        std::vector<uint8_t> file = writeBank(options, layout);
        // Cuts the file to the part the layout marks as used, which keeps the seed small; run
        // fills the rest of the slot with zeros.
        file.resize(layout.mUsed);
        out.push_back(file);
    }
    return out;
}
} // namespace

TARVO_FUZZ_TARGET(Bank, setUp, run, seeds)
