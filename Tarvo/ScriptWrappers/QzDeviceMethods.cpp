#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauVibratePad", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iffbvff", .mResult = '-'},
};
} // namespace

void QzRegDeviceMethods()
{
    QzCallLog::record("QzRegDeviceMethods");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
