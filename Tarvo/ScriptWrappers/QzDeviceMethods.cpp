/*
 * Gives scripts one native that rumbles the controllers of active human players, and registers it.
 * The native reads its arguments one after another in the order of the table's parameter string,
 * then sends each qualifying player's controller a request. QzRegDeviceMethods binds the table.
 */
#include <iterator>

#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EngineCharacter/InCharacter.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// Every human player's pad; a positional one fades with the player's distance
// from the source and stops at the range.
void sauVibratePad()
{
    // Any nonzero kind picks the alternate request, so 1 and -1 act alike.
    const int kind = QzScriptParam<int>();
    const float intensity = QzScriptParam<float>();
    const float duration = QzScriptParam<float>();
    const bool positional = QzScriptParam<bool>();
    const ClVector3d source = QzScriptParam<ClVector3d>();
    const float range = QzScriptParam<float>();
    QzScriptParam<float>();
    const auto type = kind != 0 ? ClInputController::REQUEST_RUMBLE_ALT : ClInputController::REQUEST_RUMBLE;
    // Player numbers start at 1 and include the maximum.
    for (unsigned int n = 1; n <= QzPlayerManagement::getMaxPlayers(); ++n)
    {
        ClPlayer* player = QzPlayerManagement::findPlayer(n);
        if (!player || !player->isActive() || !player->isHuman())
        {
            continue;
        }
        float strength = intensity;
        if (positional)
        {
            const float distance = (player->getCharacter().getPosition() - source).magnitude3d();
            // With a range of 0 no distance passes, so the division below never sees a zero range.
            if (!(distance < range))
            {
                continue;
            }
            // Linear falloff: intensity 0.8 at distance 5 with range 20 gives 0.8 * 0.75 = 0.6.
            strength = intensity * (1.0f - distance / range);
        }
        player->getController().addVibrationRequest(type, strength, duration);
    }
}

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauVibratePad", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iffbvff", .mResult = '-', .mpFunc = &sauVibratePad},
};
} // namespace

void QzRegDeviceMethods()
{
    QzCallLog::record("QzRegDeviceMethods");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
