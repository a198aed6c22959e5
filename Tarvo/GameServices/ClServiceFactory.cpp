#include "Tarvo/GameServices/ClServiceFactory.h"

#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"

namespace
{
// In registration order.
constexpr ClScriptNativeDef scaServiceFactoryNatives[] = {
    {.mpName = "sauAddShakeService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "off", .mResult = '-'},
    {.mpName = "sauAddPositionService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-'},
    {.mpName = "sauAddRotationService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-'},
    {.mpName = "sauAddRotatorLoopService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oofivvfb", .mResult = 'i'},
    {.mpName = "sauAddRotatorTimeService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ooffvvfb", .mResult = 'i'},
    {.mpName = "sauAddPendulumService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oofivvffbb", .mResult = 'i'},
    {.mpName = "sauRemoveRotatorService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "or", .mResult = '-'},
    {.mpName = "sauAddAttachService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ooov", .mResult = 'i'},
    {.mpName = "sauRemoveAttachService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "or", .mResult = '-'},
    {.mpName = "sauAddCloudService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oovffvffvff", .mResult = 'i'},
    {.mpName = "sauRemoveCloudService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "or", .mResult = '-'},
    {.mpName = "sauCreatePlayerProximityService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vffsso", .mResult = 'i'},
    {.mpName = "sauCreatePlayerProximityServiceDynamic", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vffssoo", .mResult = 'i'},
    {.mpName = "sauGetPlayerProximityServicePosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = 'v'},
    {.mpName = "sauRemoveService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-'},
    {.mpName = "sauRotateTo", .mKind = ClScriptNativeDef::KIND_LATENT, .mpParams = "ovfi", .mResult = '-'},
};
} // namespace

void ClServiceFactory::registerScriptMethods()
{
    QzCallLog::record("ClServiceFactory::registerScriptMethods");
    QzBindNatives<scaServiceFactoryNatives, std::size(scaServiceFactoryNatives)>();
}
