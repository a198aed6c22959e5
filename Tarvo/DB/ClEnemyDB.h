#pragma once
#include "Tarvo/DB/ClDB.h"

// One kind of character: the enemy table's row. The table and its columns join
// with the game data tables; until then a row carries its name.
class ClEnemyRecord : public ClDBRecord
{
public:
    static constexpr int scNameSize = 32;

    char mName[scNameSize] = {};
};
