#include "QzEngine/Audio/ClAudioVirtualMachine.h"

#include "HostSdk/SC/SC.h"
#include "QzMath/QzString.h"

namespace
{
char saLanguage[4] = {};
}

const char* ClAudioVirtualMachine::getLanguage()
{
    if (saLanguage[0])
    {
        return saLanguage;
    }
    switch (SCGetLanguage())
    {
    case SC_LANG_GERMAN:
        return "de";
    case SC_LANG_FRENCH:
        return "fr";
    case SC_LANG_SPANISH:
        return "es";
    case SC_LANG_ITALIAN:
        return "it";
    default:
        return "us";
    }
}

void ClAudioVirtualMachine::setLanguage(const char* code)
{
    QzStrcpy(saLanguage, sizeof(saLanguage), code ? code : "");
}
