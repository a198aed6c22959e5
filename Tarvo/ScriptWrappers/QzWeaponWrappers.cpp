/*
 * Gives scripts two natives that set a weapon's trail id and its blood particle override, each
 * reading the weapon, then the id, and doing nothing without a weapon; one registration function
 * binds both.
 */
#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// Only a weapon takes these; the weapon keeps its trail for an id it has no entry for.
void sauSetWeaponTrailID()
{
    ClWeaponObj* weapon = QzScriptKindParam<ClWeaponObj>();
    const int id = QzScriptParam<int>();
    if (weapon)
    {
        weapon->setWeaponTrailID(id);
    }
}

void setBloodParticleIdOverride()
{
    ClWeaponObj* weapon = QzScriptKindParam<ClWeaponObj>();
    const int id = QzScriptParam<int>();
    if (weapon)
    {
        weapon->setBloodParticleIdOverride(id);
    }
}

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauSetWeaponTrailID", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauSetWeaponTrailID},
    {.mpName = "setBloodParticleIdOverride", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &setBloodParticleIdOverride},
};
} // namespace

void QzRegWeaponWrappers()
{
    QzCallLog::record("QzRegWeaponWrappers");
    // The table is a template argument, so it must stay constexpr. Its size is taken from the
    // array, so a new row is bound without further change.
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
