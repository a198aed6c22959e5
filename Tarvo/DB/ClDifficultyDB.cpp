/*
 * Keeps the damage percentages by difficulty id and selects the row for the first player's profile
 * setting; the selection is a pointer into the table's rows, so it is valid only while they are.
 */
#include "Tarvo/DB/ClDifficultyDB.h"

#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzMachine/MachineProfile/InProfile.h"

namespace
{
using D = ClDifficultyRecord;

constexpr ClDBColumn<D> scaDifficultyColumns[] = {
    column<&D::mID>("DIFFICULTY_ID", -1),
    column<&D::fPlayerAttackPercent>("PLAYER_DAMAGE_PERCENT", 1.0),
    column<&D::fEnemyAttackPercent>("ENEMY_DAMAGE_PERCENT", 1.0),
};

ClDifficultyDB sDifficultyDB;
} // namespace

ClDifficultyDB::ClDifficultyDB() : ClDBTable("DifficultyDB", scaDifficultyColumns), mpCurrentRecord(nullptr)
{
}

ClDifficultyDB& ClDifficultyDB::instance()
{
    return sDifficultyDB;
}

bool ClDifficultyDB::reset()
{
    // Let go before the rows are reset, so no pointer to an old row is kept.
    mpCurrentRecord = nullptr;
    return ClDBTable::reset();
}

void ClDifficultyDB::setDifficultyRecord(unsigned int id)
{
    // Ids compare as unsigned: -1, the default without DIFFICULTY_ID, matches 4294967295.
    mpCurrentRecord = findRow([id](const ClDifficultyRecord& row) { return unsigned(row.mID) == id; });
}

const ClDifficultyRecord* ClDifficultyDB::getDifficultyRecord()
{
    const ClPlayer* player = QzPlayerManagement::findPlayer(1);
    if (!player)
    {
        mpCurrentRecord = nullptr;
        return nullptr;
    }
    setDifficultyRecord(unsigned(player->getProfile().getInt(ClHashedString("Difficulty"))));
    return mpCurrentRecord;
}
