#include "QzMachine/MachineConfiguration/QzVersion.h"

void QzVersion::initialize()
{
}

const char* QzVersion::getLabel()
{
    return "";
}
