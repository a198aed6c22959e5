/*
 * Turns the set of alerted characters into calls that change the music playlist. Each alert added
 * or removed leads to act, which sums the threat anew, picks the level's row and then starts,
 * keeps or ends the combat music. Entering combat changes the playlist at once, while changes
 * during combat are deferred, and the current row moves only when ClAudio reports the jump through
 * deferredJump. The state is one static object, and its row pointers refer to the table's rows, so
 * they must not outlive a reload.
 */
#include "Tarvo/DB/ClAdaptiveMusicDB.h"

#include "QzEngine/Audio/ClAudio.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
using R = ClAdaptiveMusicRecord;

// The record's mID has no column here; finishRow fills it with the row's index.
constexpr ClDBColumn<R> scaColumns[] = {
    hashed<&R::mName>("NAME"),
    hashed<&R::mLevelName>("LEVEL_NAME"),
    column<&R::mCombatPlaylistIndex>("COMBAT_PLAYLIST_INDEX"),
    column<&R::mCombatPlaylistSlot>("COMBAT_PLAYLIST_SLOT"),
    column<&R::mNonCombatFadeOutVolume>("NONCOMBAT_FADEOUT_VOLUME"),
    column<&R::mNonCombatFadeOutTime>("NONCOMBAT_FADEOUT_TIME"),
    column<&R::mCombatFadeOutVolume>("COMBAT_FADEOUT_VOLUME"),
    column<&R::mCombatFadeOutTime>("COMBAT_FADEOUT_TIME"),
    column<&R::mExitCombatPlaylistIndex>("EXIT_COMBAT_PLAYLIST_INDEX"),
    column<&R::mThreatThreshold>("THREAT_THRESHOLD"),
};

ClAdaptiveMusicDB sAdaptiveMusicDB;
} // namespace

ClAdaptiveMusicDB::ClAdaptiveMusicDB() : ClDBTable("AdaptiveMusicDB", scaColumns, "NAME")
{
    // Registered from the start too, not only after a first reset: the first
    // level's deferred changes must move the current row as well.
    clearState();
    ClAudio::setDeferredJumpCallback(&ClAdaptiveMusicDB::deferredJump);
}

ClAdaptiveMusicDB& ClAdaptiveMusicDB::instance()
{
    return sAdaptiveMusicDB;
}

ClDBTable<ClAdaptiveMusicRecord>::eRow ClAdaptiveMusicDB::finishRow(ClAdaptiveMusicRecord& row, const ClEntry*,
                                                                    unsigned int)
{
    row.mID = int(currentRowIndex());
    return ROW_KEEP;
}

void ClAdaptiveMusicDB::clearState()
{
    mpCurrentRecord = nullptr;
    mpNextRecord = nullptr;
    mNumAlerted = 0;
    mRevertIndex = 0;
    mThreatLevel = 0;
    mInCombat = false;
    for (ClCharacterObj*& slot : mapAlertedCharacters)
    {
        slot = nullptr;
    }
    // The sound system gets the address of the member rather than a number; the table is a static
    // object, so the address stays valid.
    ClAudio::setAMSThreatLevel(&mThreatLevel);
}

bool ClAdaptiveMusicDB::reset()
{
    // The row pointers are dropped before the base class resets the rows they point into.
    clearState();
    mLevelName = ClHashedString();
    ClAudio::setDeferredJumpCallback(&ClAdaptiveMusicDB::deferredJump);
    return ClDBTable::reset();
}

void ClAdaptiveMusicDB::setLevel(const char* level)
{
    // Only the name changes here; the new level's rows are first considered at the next alert
    // added or removed.
    instance().mLevelName = ClHashedString(level);
}

void ClAdaptiveMusicDB::flushThreats()
{
    instance().clearState();
}

void ClAdaptiveMusicDB::addAlert(ClCharacterObj* character)
{
    ClAdaptiveMusicDB& db = instance();
    if (!character || db.mNumAlerted >= scMaxAlerted)
    {
        return;
    }
    // Takes the first free slot, so gaps left by removeAlert are filled again. A character added
    // twice holds two slots and counts twice in the threat, and removeAlert frees both.
    for (ClCharacterObj*& slot : db.mapAlertedCharacters)
    {
        if (!slot)
        {
            slot = character;
            ++db.mNumAlerted;
            break;
        }
    }
    db.act();
}

void ClAdaptiveMusicDB::removeAlert(ClCharacterObj* character)
{
    ClAdaptiveMusicDB& db = instance();
    if (!character)
    {
        return;
    }
    for (ClCharacterObj*& slot : db.mapAlertedCharacters)
    {
        if (slot == character)
        {
            slot = nullptr;
            db.mNumAlerted = db.mNumAlerted > 0 ? db.mNumAlerted - 1 : 0;
        }
    }
    db.act();
}

bool ClAdaptiveMusicDB::inCombat()
{
    return instance().mInCombat;
}

int ClAdaptiveMusicDB::getCombatMusicSlot()
{
    const ClAdaptiveMusicRecord* current = instance().mpCurrentRecord;
    return current ? current->mCombatPlaylistSlot : -1;
}

void ClAdaptiveMusicDB::setRevertIndex(int index)
{
    instance().mRevertIndex = index;
}

void ClAdaptiveMusicDB::deferredJump()
{
    // The next row is null when the deferred change was the one leaving combat, so this also
    // clears the current row.
    instance().mpCurrentRecord = instance().mpNextRecord;
}

void ClAdaptiveMusicDB::act()
{
    mThreatLevel = 0;
    for (const ClCharacterObj* character : mapAlertedCharacters)
    {
        if (character && character->mpEnemyRecord)
        {
            mThreatLevel += character->mpEnemyRecord->mMusicThreatLevel;
        }
    }
    const ClAdaptiveMusicRecord* best = nullptr;
    for (uint32_t i = 0; i < getRowCount(); ++i)
    {
        const ClAdaptiveMusicRecord& row = rows()[i];
        // Among the rows reached the highest threshold wins, and the later row on a tie. With
        // thresholds 0, 5 and 10, a threat of 7 picks the row with 5.
        if (row.mLevelName.getSymbol() == mLevelName.getSymbol() && row.mThreatThreshold <= mThreatLevel &&
            (!best || row.mThreatThreshold >= best->mThreatThreshold))
        {
            best = &row;
        }
    }
    // Stored before any playlist call, so that deferredJump finds the row belonging to the latest
    // decision.
    mpNextRecord = best;
    if (!best)
    {
        stopCombatMusic();
    }
    else if (best == mpCurrentRecord)
    {
        // The threat moved away and came back before the deferred change took effect, so the
        // pending change is dropped and the current entry plays on.
        ClAudio::playlistCancelDeferredChange(best->mCombatPlaylistSlot);
    }
    else
    {
        startCombatMusic(*best);
    }
}

void ClAdaptiveMusicDB::startCombatMusic(const ClAdaptiveMusicRecord& record)
{
    if (record.mCombatPlaylistIndex < 0)
    {
        return;
    }
    const int slot = record.mCombatPlaylistSlot;
    if (mInCombat)
    {
        // The current row follows when the change takes effect (deferredJump).
        ClAudio::playlistChangeDeferred(slot, record.mCombatPlaylistIndex);
    }
    else
    {
        // The playing entry has to be read before the change, or the combat entry itself would be
        // remembered as the one to go back to.
        mRevertIndex = ClAudio::playlistGetCurrentIndex(slot);
        ClAudio::playlistChangeInstant(slot, record.mNonCombatFadeOutTime, record.mNonCombatFadeOutVolume,
                                       record.mCombatPlaylistIndex);
        // An instant change is not followed through deferredJump here, so the current row is set
        // directly.
        mpCurrentRecord = &record;
    }
    mInCombat = true;
}

void ClAdaptiveMusicDB::stopCombatMusic()
{
    const ClAdaptiveMusicRecord* current = mpCurrentRecord;
    if (!current)
    {
        return;
    }
    const int slot = current->mCombatPlaylistSlot;
    // The row's own exit entry comes first, then the entry remembered on entering combat; the
    // music is faded out only if both are negative. In the two deferred cases the current row
    // stays set until the jump.
    if (current->mExitCombatPlaylistIndex >= 0)
    {
        ClAudio::playlistChangeDeferred(slot, current->mExitCombatPlaylistIndex);
    }
    else if (mRevertIndex >= 0)
    {
        ClAudio::playlistChangeDeferred(slot, mRevertIndex);
    }
    else
    {
        ClAudio::playlistStop(slot, current->mCombatFadeOutTime, current->mCombatFadeOutVolume);
        mpCurrentRecord = nullptr;
    }
    mInCombat = false;
}
