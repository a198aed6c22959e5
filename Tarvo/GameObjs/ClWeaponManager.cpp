/*
 * Records each call by name and binds the two weapon natives to the script side, creation as an
 * allocator and freeing as a plain native.
 */
#include "Tarvo/GameObjs/ClWeaponManager.h"

#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"

// The heap size is ignored.
void ClWeaponManager::initialize(int)
{
    QzCallLog::record("ClWeaponManager::initialize");
}

void ClWeaponManager::reset()
{
    QzCallLog::record("ClWeaponManager::reset");
}

namespace
{
// In registration order.
constexpr ClScriptNativeDef scaWeaponManagerNatives[] = {
    {.mpName = "sauCreateWeapon", .mKind = ClScriptNativeDef::KIND_ALLOCATOR, .mpParams = "vvi", .mResult = 'o'},
    {.mpName = "sauFreeWeapon", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-'},
};
} // namespace

void ClWeaponManager::registerScriptMethods()
{
    QzCallLog::record("ClWeaponManager::registerScriptMethods");
    // The count comes from the table itself, so a new row is bound without another change.
    QzBindNatives<scaWeaponManagerNatives, std::size(scaWeaponManagerNatives)>();
}
