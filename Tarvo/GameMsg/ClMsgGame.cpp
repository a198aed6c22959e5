/*
 * Gives game messages their names and decides whether they reach a script. Only the projectile
 * strike calls one; the other overrides here just return false.
 */
#include "Tarvo/GameMsg/ClMsgGame.h"

#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"

namespace
{
// The game's kinds, from 11 on; the engine names its own.
const char* const scaGameKindNames[] = {
    "STRUCK",
    "STRUCK_BY_WEAPON",
    "STRUCK_BY_PROJECTILE",
    "STRUCK_BY_SPLASH_DAMAGE",
    "STRUCK_BY_SHOULDER_CHARGE",
    "STRUCK_BY_COCKROACH",
    "STRUCK_BY_DEVICE",
    "STRUCK_BY_LINK_ATTACK",
    "HEALTH_BY_OBJ",
    "ATTACKED",
    "TARGET",
    "BODY_PART_HIT",
    "BODY_PART_HIT_BY_WEAPON",
    "PROJECTILE_STRIKE",
    "PROJECTILE_SHOT_AT",
    "WEAPON_SWUNG_AT",
    "ON_ENTER_ACTION",
    "ON_EXIT_ACTION",
};
constexpr int scNameEnd =
    ClMsg::MSG_ENGINE_KIND_COUNT + static_cast<int>(sizeof(scaGameKindNames) / sizeof(scaGameKindNames[0]));
static_assert(scNameEnd == MSG_PROJECTILE_STRUCK_NEARBY, "kind 29 is beyond the table");
} // namespace

const char* ClMsgGame::getName() const
{
    if (mpName || mType < MSG_ENGINE_KIND_COUNT)
    {
        return ClMsg::getName();
    }
    // The table starts at the first game kind: kind 24 is entry 24 - 11 = 13, "PROJECTILE_STRIKE";
    // 29 and above give null.
    return mType < scNameEnd ? scaGameKindNames[mType - MSG_ENGINE_KIND_COUNT] : nullptr;
}

bool ClMsgGame::handleByScript() const
{
    return false;
}

bool ClMsgExplosion::handleByScript() const
{
    return false;
}

// Returns false even after the script event was raised, so the result does not tell whether a
// script ran.
bool ClMsgProjectileStrike::handleByScript() const
{
    if (checkObjForHandleByScript(mpReceiverScriptHeader, mpReceiver))
    {
        ClScript::handleEvent(mpReceiverScriptHeader, "OnProjectileStrike", 1, ClScriptParam(mStrikePosition));
    }
    return false;
}
