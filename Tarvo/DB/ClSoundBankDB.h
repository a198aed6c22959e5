#pragma once
#include "Tarvo/DB/ClDBTable.h"

// The sound banks a level loads, chosen by level, chapter (or arena game
// type), character (or arena character mask) and an alternate flag.
class ClSoundBankRecord : public ClDBRecord
{
public:
    static constexpr int scBanks = 4;

    // Static banks first, then dynamic ones; false at the first bank that
    // cannot be allocated or loaded.
    bool loadSoundBanks() const;

    const char* mpRecordName;
    const char* mpLevelName;
    int mChapter;
    int mCharacter;
    bool mbAlternate;
    int mBankIds[scBanks];
    const char* mpBankFilenames[scBanks];
    int maSize[scBanks];
    // 8 for a level, 4 for a chapter, 2 for a character, 1 when alternate.
    int mScore;
};

// The "SoundBankDB" table.
class ClSoundBankDB : public ClDBTable<ClSoundBankRecord>
{
public:
    static constexpr int scMaxCandidates = 4;

    ClSoundBankDB();

    static ClSoundBankDB& instance();

    // Loads the banks of the best row for the current level, one of up to four
    // tied rows at random; alternate rows only when allowed (story levels).
    // False when no row fits or its banks did not load.
    bool loadBanks(bool unused, bool allowAlternate) const;

    // -1 when the row does not fit the story state, else its score.
    int getScore(const ClSoundBankRecord& row, const char* level, bool allowAlternate) const;
    int getScoreForMultiplayer(const ClSoundBankRecord& row, const char* level) const;

protected:
    eRow finishRow(ClSoundBankRecord& row, const ClEntry* entries, unsigned int count) override;
};

// The arena players' characters as a mask: bit c - 1 for character c (1 to 32).
unsigned int QzGetCharacterKey();
