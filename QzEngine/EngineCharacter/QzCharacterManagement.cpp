/*
 * Passes the query to whichever manager is installed at the moment of the call.
 */
#include "QzEngine/EngineCharacter/QzCharacterManagement.h"

#include "QzEngine/EngineCharacter/InCharacterManagerStub.h"

InCharacter* QzCharacterManagement::getNearestActiveCharacter(const ClVector3d& point, float distance)
{
    return InCharacterManagerStub::instance().getNearestActiveCharacter(point, distance);
}
