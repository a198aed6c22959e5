/*
 * Enters a spawn function in the repository under its type name's symbol.
 */
#include "QzEngine/Assets/QzAssetSpawn.h"

#include "QzEngine/AssetRepository/QzAssetRepository.h"

QzAssetTypeRegistration::QzAssetTypeRegistration(const char* type, QzAssetSpawnFunc spawn)
{
    QzAssetRepository::registerType(QzMakeSymbol(type), spawn);
}
