/*
 * Keeps the table of sound banks and takes each one from a reserved slot to a loaded header and
 * its waves. allocateBank hands out a 65,536-byte header slot, loadBank names the file and starts
 * a countdown, and tickBanks moves the bank through start, header and waves, at most one step a
 * tick. initializeBanks has to succeed before a bank can be allocated. Header slots are handed out
 * in table order and given back from the end, so dropping a bank drops those after it. Cues point
 * into a slot, so loadBank and freeDynamicBanks call purgeBank before it is reused.
 */
#include <cstdio>
#include <cstring>

#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClAudioMachineMemory.h"
#include "QzEngine/Audio/ClBankType.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
// The first mCount entries of maBanks are in use, and entry i has its header at mpArea + i *
// 65536, so with three banks mAreaUsed is 196608. Entries are added and dropped at the end, which
// keeps that true.
struct ClBanks
{
    // Four 65,536-byte slots in console memory (the fix-up makes addresses),
    // taken for the heap of this generation.
    uint8_t* mpArea = nullptr;
    unsigned int mGeneration = 0;
    int mAreaUsed = 0;
    int mCount = 0;
    ClAudioData::ClBank maBanks[ClAudioData::scBanks];
};

ClBanks sBanks;

// eBankRequested is left out: a bank in its countdown has queued no read yet and may be asked for
// again.
bool loading(int status)
{
    return status == ClAudioData::eBankStart || status == ClAudioData::eBankHeader || status == ClAudioData::eBankWaves;
}

// A read still in flight writes into the slot: wait for it before the slot
// goes, then close the file.
void stopLoad(ClAudioData::ClBank& bank)
{
    if (bank.mFile != 0)
    {
        ClFile::waitForLoad(bank.mFile);
        ClFile::close(bank.mFile);
    }
}

// The read ends before the status changes. The bank keeps its slot, and loadBank takes it again,
// since eBankFailed does not count as loading.
void fail(ClAudioData::ClBank& bank)
{
    stopLoad(bank);
    bank.mStatus = ClAudioData::eBankFailed;
}

// Checks the header in the slot, reserves wave memory if none was, has the offsets corrected, then
// queues the wave read on the same file. A read still going leaves everything for a later tick;
// each refusal ends in fail.
void tickHeader(ClAudioData::ClBank& bank)
{
    const int status = ClFile::getStatus(bank.mFile);
    if (status == ClFile::eStatusQueued || status == ClFile::eStatusInProgress)
    {
        return;
    }
    // A file longer than the slot is the normal case; anything short of the
    // header read is a failure, never the old header.
    if (status != ClFile::eStatusDone && status != ClFile::eStatusBufferTooSmall)
    {
        fail(bank);
        return;
    }
    const int fileSize = ClFile::getSize(bank.mFile);
    const uint32_t loaded = fileSize < 0 ? 0u : uint32_t(fileSize);
    ClBankType& type = *bank.mpBankType;
    // The size test comes first: a shorter file would leave header fields holding whatever was in
    // the slot before.
    if (loaded < sizeof(ClBankType) || !type.checkHeader(bank.mId, bank.maPath, bank.mWaveMemorySize))
    {
        fail(bank);
        return;
    }
    const int waves = int(type.waveDataSize());
    // A bank allocated with size 0 has no reservation yet. The size is stored, so a later load of
    // this bank uses the same place instead of taking more.
    if (bank.mWaveMemorySize == 0 && waves > 0)
    {
        int offset = -1;
        if (!ClAudioMachineMemory::allocate(waves, offset))
        {
            ClDevConsole::printf("ClAudio: {rERROR}: no wave memory for the %d bytes of %s\n", waves, bank.maPath);
            fail(bank);
            return;
        }
        bank.mWaveMemoryOffset = offset;
        bank.mWaveMemorySize = waves;
    }
    // The wave offset handed over here must be final, so the reservation has to come first.
    if (!type.correctOffsets(loaded, ClBankType::scWaveFileOffset, uint32_t(bank.mWaveMemoryOffset),
                             uint32_t(bank.mWaveMemorySize), bank.maPath))
    {
        fail(bank);
        return;
    }
    // Both values are unsigned, so a file that ends before the wave offset is caught before the
    // subtraction could wrap to a huge number.
    if (waves > 0 && (loaded < ClBankType::scWaveFileOffset || loaded - ClBankType::scWaveFileOffset < uint32_t(waves)))
    {
        ClDevConsole::printf("ClAudio: {rERROR}: %s holds fewer than its %d bytes of waves\n", bank.maPath, waves);
        fail(bank);
        return;
    }
    if (waves == 0)
    {
        ClFile::close(bank.mFile);
        bank.mStatus = ClAudioData::eBankLoaded;
        return;
    }
    // All of it: the reservation is in 64-byte steps, so the reader's
    // 32-byte rounding stays inside.
    const int result = ClFile::reload(bank.mFile, waves, ClAudioMachineMemory::get(bank.mWaveMemoryOffset),
                                      int(ClBankType::scWaveFileOffset), false);
    // Even a read that is already done goes through eBankWaves; tickWaves closes the file on a
    // later tick.
    if (result == ClFile::eStatusQueued || result == ClFile::eStatusInProgress || result == ClFile::eStatusDone ||
        result == ClFile::eStatusBufferTooSmall)
    {
        bank.mStatus = ClAudioData::eBankWaves;
    }
    else
    {
        fail(bank);
    }
}

void tickWaves(ClAudioData::ClBank& bank)
{
    // Taken before the close below, as the bank's final status depends on it.
    const int status = ClFile::getStatus(bank.mFile);
    if (status == ClFile::eStatusQueued || status == ClFile::eStatusInProgress)
    {
        return;
    }
    ClFile::close(bank.mFile);
    // A file longer than its waves still gave every wave byte.
    bank.mStatus = status == ClFile::eStatusDone || status == ClFile::eStatusBufferTooSmall ? ClAudioData::eBankLoaded
                                                                                            : ClAudioData::eBankFailed;
    if (bank.mStatus == ClAudioData::eBankFailed)
    {
        ClDevConsole::printf("ClAudio: {rERROR}: the waves of %s could not be read\n", bank.maPath);
    }
}

void tickBank(ClAudioData::ClBank& bank)
{
    switch (bank.mStatus)
    {
    case ClAudioData::eBankRequested:
        // A countdown of 3 goes 2, 1, 0: the third tick sets eBankStart, and the load is queued on
        // the fourth at the earliest.
        bank.mCountdown = bank.mCountdown > 0 ? bank.mCountdown - 1 : 0;
        if (bank.mCountdown == 0)
        {
            bank.mStatus = ClAudioData::eBankStart;
        }
        break;
    case ClAudioData::eBankStart:
    {
        const int result = ClFile::load(bank.maPath, ClAudioData::scBankTypeSlot, bank.mpBankType, false, bank.mFile);
        bank.mStatus = result == ClFile::eStatusNotFound || result == ClFile::eStatusReadError || bank.mFile == 0
                           ? ClAudioData::eBankFailed
                           : ClAudioData::eBankHeader;
        if (bank.mStatus == ClAudioData::eBankFailed)
        {
            ClDevConsole::printf("ClAudio: {rERROR}: bank %s could not be opened\n", bank.maPath);
            stopLoad(bank);
        }
        break;
    }
    case ClAudioData::eBankHeader:
        tickHeader(bank);
        break;
    case ClAudioData::eBankWaves:
        tickWaves(bank);
        break;
    default:
        break;
    }
}
} // namespace

bool ClAudioData::initializeBanks()
{
    // An area taken under another heap generation does not count: the table starts empty with a
    // new one. When none can be had mpArea stays null, so allocateBank refuses and the next call
    // here tries again.
    if (sBanks.mpArea && sBanks.mGeneration == ClMemory::hostGetGeneration())
    {
        return true;
    }
    sBanks = ClBanks{};
    sBanks.mpArea = static_cast<uint8_t*>(ClMemory::permanentAllocate(scBanks * scBankTypeSlot, 32));
    sBanks.mGeneration = ClMemory::hostGetGeneration();
    if (!sBanks.mpArea)
    {
        ClDevConsole::printf("ClAudio: {rERROR}: no memory for the bank headers\n");
    }
    return sBanks.mpArea != nullptr;
}

// The area stays allocated for the next banks; only the counts go back to zero.
void ClAudioData::resetBanks()
{
    for (int i = 0; i < sBanks.mCount; ++i)
    {
        stopLoad(sBanks.maBanks[i]);
    }
    sBanks.mCount = 0;
    sBanks.mAreaUsed = 0;
}

bool ClAudioData::allocateBank(int id, int size)
{
    if (id == 0 || sBanks.mCount == scBanks || !sBanks.mpArea || getBank(id) || size < 0)
    {
        return false;
    }
    // A bank of size 0 just notes the present end of wave memory; tickHeader replaces that offset
    // once the file tells how much it needs.
    int offset = ClAudioMachineMemory::getUsed();
    // Reserved before the slot is taken, so a refusal leaves the table as it was.
    if (size > 0 && !ClAudioMachineMemory::allocate(size, offset))
    {
        ClDevConsole::printf("ClAudio: {rERROR}: bank %d: no room for %d bytes of waves\n", id, size);
        return false;
    }
    ClBank& bank = sBanks.maBanks[sBanks.mCount++];
    bank = ClBank{};
    bank.mId = id;
    // Rounded up in the reservation's steps: with 64-byte steps, 100 bytes count as 128.
    bank.mWaveMemorySize =
        size > 0 ? (size + ClAudioMachineMemory::scAlignment - 1) & -ClAudioMachineMemory::scAlignment : 0;
    bank.mWaveMemoryOffset = offset;
    bank.mpBankType = reinterpret_cast<ClBankType*>(sBanks.mpArea + sBanks.mAreaUsed);
    sBanks.mAreaUsed += scBankTypeSlot;
    bank.mStatus = eBankAllocated;
    return true;
}

bool ClAudioData::loadBank(int id, const char* name)
{
    if (!name)
    {
        ClDevConsole::printf("ClAudio: {rERROR}: loadBank without a file name\n");
        ClDevConsole::printf("ClAudio:   bank %d\n", id);
        ClDevConsole::printf("ClAudio:   status %d\n", getBankStatus(id));
        ClDevConsole::printf("ClAudio:   the bank keeps what it had\n");
        return false;
    }
    // A bank still in its countdown is taken again: the new name replaces the old one and the
    // count restarts at 3.
    ClBank* bank = getBank(id);
    // A load under way owns its slot and its file until it ends.
    if (!bank || loading(bank->mStatus))
    {
        return false;
    }
    // maPath holds 63 characters and the end mark, so after the prefix a name is cut at 60.
    std::snprintf(bank->maPath, sizeof(bank->maPath), "ww/%s", name);
    // Cues are unbound before the read overwrites the header they point into. Once the status
    // leaves eBankLoaded, getLoadedBank gives null and no new cue can bind.
    purgeBank(*bank);
    bank->mCountdown = 3;
    bank->mStatus = eBankRequested;
    return true;
}

// The first bank found in a load state is advanced and later ones in such a state wait with their
// status unchanged, while countdowns go on for the others.
void ClAudioData::tickBanks()
{
    bool oneLoading = false;
    for (int i = 0; i < sBanks.mCount; ++i)
    {
        ClBank& bank = sBanks.maBanks[i];
        if (loading(bank.mStatus))
        {
            if (oneLoading)
            {
                continue;
            }
            oneLoading = true;
        }
        tickBank(bank);
    }
}

// allocateBank refuses an id already held, so at most one entry matches.
ClAudioData::ClBank* ClAudioData::getBank(int id)
{
    for (int i = 0; i < sBanks.mCount; ++i)
    {
        if (sBanks.maBanks[i].mId == id)
        {
            return &sBanks.maBanks[i];
        }
    }
    return nullptr;
}

ClAudioData::ClBank* ClAudioData::getLoadedBank(int id)
{
    ClBank* bank = getBank(id);
    return bank && bank->mStatus == eBankLoaded ? bank : nullptr;
}

int ClAudioData::getBankStatus(int id)
{
    const ClBank* bank = getBank(id);
    return bank ? bank->mStatus : eBankNone;
}

// Counts the countdown too, unlike loading().
bool ClAudioData::isBankLoading(int id)
{
    const int status = getBankStatus(id);
    return status == eBankRequested || loading(status);
}

bool ClAudioData::areBanksLoading()
{
    for (int i = 0; i < sBanks.mCount; ++i)
    {
        if (sBanks.maBanks[i].mStatus == eBankHeader)
        {
            return true;
        }
    }
    return false;
}

// With ids 1, 10 and 2 in the table, bank 10 is the first dynamic one, so 10 and 2 go, and bank 1
// stays with 65536 bytes of the area in use.
void ClAudioData::freeDynamicBanks()
{
    int first = 0;
    while (first < sBanks.mCount && !isBankDynamic(sBanks.maBanks[first].mId))
    {
        ++first;
    }
    if (first == sBanks.mCount)
    {
        return;
    }
    // A read into memory about to be given back must end first.
    for (int i = first; i < sBanks.mCount; ++i)
    {
        stopLoad(sBanks.maBanks[i]);
        purgeBank(sBanks.maBanks[i]);
    }
    // Done after the reads have ended and the cues are unbound, as both still use this memory.
    ClAudioMachineMemory::resetOffset(sBanks.maBanks[first].mWaveMemoryOffset);
    sBanks.mAreaUsed = int(reinterpret_cast<uint8_t*>(sBanks.maBanks[first].mpBankType) - sBanks.mpArea);
    sBanks.mCount = first;
}

int ClAudioData::getBankCount()
{
    return sBanks.mCount;
}

ClAudioData::ClBank* ClAudioData::getBankAt(int index)
{
    return index >= 0 && index < sBanks.mCount ? &sBanks.maBanks[index] : nullptr;
}
