/*
 * Lets scripts read a flag from an object's own script variables, and set up and query the combat
 * status test held by ClCombatStatus.
 */
#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ClScriptMachine.h"
#include "QzMath/QzBE.h"
#include "Tarvo/GameObjs/ClCombatStatus.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// The object's second script variable; 0 for no object or one whose
// variables end before it.
void sauGetQuestFlag()
{
    // Eight bytes are requested because the second variable fills bytes 4 to 7. They are
    // big-endian: 00 00 01 02 comes back as 258.
    const uint8_t* data = QzScriptObjectData(QzScriptParam<ClObjHeader*>(), 8);
    ClScript::returnValue(data ? static_cast<int>(QzReadBE32(data + 4)) : 0);
}

void sauSetCombatStatusTest()
{
    // Read one at a time in the order of "fiii". The last three are all ints, so swapping them
    // would still compile and quietly exchange test, comparison and count.
    const float scale = QzScriptParam<float>();
    const int test = QzScriptParam<int>();
    const int comparison = QzScriptParam<int>();
    const int count = QzScriptParam<int>();
    ClCombatStatus::setStatusTest(scale, test, comparison, count);
}

void sauCombatStatus()
{
    ClScript::returnValue(ClCombatStatus::getStatus());
}

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauGetQuestFlag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'i', .mpFunc = &sauGetQuestFlag},
    {.mpName = "sauSetCombatStatusTest", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "fiii", .mResult = '-', .mpFunc = &sauSetCombatStatusTest},
    {.mpName = "sauCombatStatus", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b', .mpFunc = &sauCombatStatus},
};
} // namespace

void QzRegLogicWrappers()
{
    QzCallLog::record("QzRegLogicWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
