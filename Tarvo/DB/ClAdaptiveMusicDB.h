#pragma once
#include "QzMath/ClHashedString.h"
#include "Tarvo/DB/ClDBTable.h"

class ClCharacterObj;

// Which combat music a level switches to at a threat level.
class ClAdaptiveMusicRecord : public ClDBRecord
{
public:
    ClHashedString mName;
    ClHashedString mLevelName;
    int mCombatPlaylistIndex;
    int mCombatPlaylistSlot;
    float mNonCombatFadeOutVolume;
    float mNonCombatFadeOutTime;
    float mCombatFadeOutVolume;
    float mCombatFadeOutTime;
    // The entry to go to after combat, or negative.
    int mExitCombatPlaylistIndex;
    int mThreatThreshold;
};

// The "AdaptiveMusicDB" table and the state that switches the music: the
// threat of the alerted characters picks the level's row with the highest
// threshold it reaches, whose combat entry the playlist changes to.
class ClAdaptiveMusicDB : public ClDBTable<ClAdaptiveMusicRecord>
{
public:
    static constexpr int scMaxAlerted = 32;

    ClAdaptiveMusicDB();

    static ClAdaptiveMusicDB& instance();

    bool reset() override;

    static void setLevel(const char* level);
    // Null characters are ignored, and a 33rd alerted one.
    static void addAlert(ClCharacterObj* character);
    static void removeAlert(ClCharacterObj* character);
    static void flushThreats();
    static bool inCombat();
    // -1 without combat music.
    static int getCombatMusicSlot();
    static void setRevertIndex(int index);
    // The sound system's deferred change took effect.
    static void deferredJump();

    int getThreatLevel() const { return mThreatLevel; }
    const ClAdaptiveMusicRecord* getCurrentRecord() const { return mpCurrentRecord; }

protected:
    eRow finishRow(ClAdaptiveMusicRecord& row, const ClEntry* entries, unsigned int count) override;

private:
    void clearState();
    void act();
    void startCombatMusic(const ClAdaptiveMusicRecord& record);
    void stopCombatMusic();

    const ClAdaptiveMusicRecord* mpCurrentRecord;
    const ClAdaptiveMusicRecord* mpNextRecord;
    int32_t mNumAlerted;
    int32_t mRevertIndex;
    ClHashedString mLevelName;
    int32_t mThreatLevel;
    bool mInCombat;
    ClCharacterObj* mapAlertedCharacters[scMaxAlerted];
};
