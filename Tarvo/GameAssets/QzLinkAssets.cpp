#include "Tarvo/GameAssets/QzLinkAssets.h"

#include "QzEngine/AssetRepository/ClAssetTypeMap.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/DB/ClTextStyleDB.h"

namespace
{
// The types register from static initializers of files linked whole; a file
// left out of the link shows here as a missing type.
const char* const scaLinkedTypes[] = {
    "Subtitle",
    "Database",
    "Font",
    "Strings",
    "AssetMap",
    "ControlMap",
    "Script",
    "World",
    "Particles",
    "SaveIcon",
    "AudioEffects",
    "HbmAsssetArc",
    "HbmAsssetBrs",
    "HbmAsssetCsw",
    "HbmAsssetTxt",
    "ActionStateMachine",
    "BehaviorStateMachine",
};

bool isRegistered(SYMBOL type)
{
    const ClAssetTypeMap& types = QzAssetRepository::getTypeMap();
    for (uint32_t i = 0; i < types.getCount(); ++i)
    {
        if (types.getType(i) == type)
        {
            return true;
        }
    }
    return false;
}
} // namespace

bool QzLinkAssets()
{
    // The text-style table registers itself with the tables when it is built.
    ClTextStyleDB::instance();
    bool all = true;
    for (const char* type : scaLinkedTypes)
    {
        if (!isRegistered(QzMakeSymbol(type)))
        {
            ClDevConsole::printf("QzLinkAssets: {rERROR}: no asset type \"%s\" is registered\n", type);
            all = false;
        }
    }
    return all;
}
