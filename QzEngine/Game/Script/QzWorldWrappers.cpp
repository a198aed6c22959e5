/*
 * Records the world registration call and binds no natives itself.
 */
#include "QzEngine/Game/Script/QzEngineWrappers.h"
#include "QzMachine/Dev/QzCallLog.h"

void QzRegWorldWrappers()
{
    QzCallLog::record("QzRegWorldWrappers");
}
