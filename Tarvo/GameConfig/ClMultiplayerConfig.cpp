#include "Tarvo/GameConfig/ClMultiplayerConfig.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClMultiplayerConfig::resetConfiguration()
{
    QzCallLog::record("ClMultiplayerConfig::resetConfiguration");
}
