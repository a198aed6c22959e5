#include "Tarvo/AI/ClVoiceLogic.h"

#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"

void ClVoiceLogic::initialize()
{
    QzCallLog::record("ClVoiceLogic::initialize");
}

void ClVoiceLogic::terminate()
{
    QzCallLog::record("ClVoiceLogic::terminate");
}

void ClVoiceLogic::tick(float)
{
    QzCallLog::record("ClVoiceLogic::tick");
}

namespace
{
ClVoiceLogic::ClRequest saRequests[ClVoiceLogic::scMaxRequests];
int sNumRequests = 0;

void keepRequest(const ClCharacterObj* speaker, int line)
{
    if (sNumRequests < ClVoiceLogic::scMaxRequests)
    {
        saRequests[sNumRequests++] = {speaker, line};
    }
}
} // namespace

int ClVoiceLogic::getNumRequests()
{
    return sNumRequests;
}

const ClVoiceLogic::ClRequest* ClVoiceLogic::getRequests()
{
    return saRequests;
}

void ClVoiceLogic::clearRequests()
{
    sNumRequests = 0;
}

void ClVoiceLogic::sayIfNear(const ClVector3d&, float, int line, int, int)
{
    QzCallLog::record("ClVoiceLogic::sayIfNear");
    keepRequest(nullptr, line);
}

namespace
{
// In registration order.
constexpr ClScriptNativeDef scaVoiceLogicNatives[] = {
    {.mpName = "sauVoiceLogicEnableLine", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ib", .mResult = '-'},
    {.mpName = "sauVoiceLogicSpeakLine", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-'},
    {.mpName = "sauVoiceLogicQueueSound", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hoii", .mResult = '-'},
    {.mpName = "sauIsVoiceBank", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = 'b'},
    {.mpName = "sauVoiceLogicIsIdle", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b'},
};
} // namespace

void ClVoiceLogic::registerScriptMethods()
{
    QzCallLog::record("ClVoiceLogic::registerScriptMethods");
    QzBindNatives<scaVoiceLogicNatives, std::size(scaVoiceLogicNatives)>();
}

void ClVoiceLogic::say(const ClCharacterObj* character, int voiceLine)
{
    QzCallLog::record("ClVoiceLogic::say");
    keepRequest(character, voiceLine);
}
