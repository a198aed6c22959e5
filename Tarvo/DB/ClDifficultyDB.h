#pragma once
#include "Tarvo/DB/ClDBTable.h"

// Damage percentages of one difficulty setting.
class ClDifficultyRecord : public ClDBRecord
{
public:
    float fPlayerAttackPercent;
    float fEnemyAttackPercent;
};

// The "DifficultyDB" table, with the row of the first player's setting.
class ClDifficultyDB : public ClDBTable<ClDifficultyRecord>
{
public:
    ClDifficultyDB();

    static ClDifficultyDB& instance();

    bool reset() override;
    // The current row becomes the first with that id, or none.
    void setDifficultyRecord(unsigned int id);
    // Selects the row of the first player's profile setting "Difficulty" on
    // every call; null without a first player or such a row.
    const ClDifficultyRecord* getDifficultyRecord();

private:
    const ClDifficultyRecord* mpCurrentRecord;
};
