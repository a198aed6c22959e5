#include "Tarvo/GameConfig/ClMultiplayerConfig.h"

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Dev/QzCallLog.h"

void ClMultiplayerConfig::resetConfiguration()
{
    QzCallLog::record("ClMultiplayerConfig::resetConfiguration");
}

ClMultiplayerConfig& ClMultiplayerConfig::instance()
{
    static ClMultiplayerConfig sConfig;
    return sConfig;
}

bool ClMultiplayerConfig::getPlayerActive(unsigned int slot) const
{
    if (slot == 0)
    {
        return true;
    }
    const int index = ClPersistentStore::getIndex(QzMakeSymbol("/Level/MGArenas/Player1Only"));
    return !(index >= 0 && *ClPersistentStore::sCurrentStore.getBoolData(index));
}
