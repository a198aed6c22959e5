/*
 * Hands out one function-local static handler, constructed on the first call.
 */
#include "Tarvo/GamePlatform/InCertificationEventHandler.h"

InCertificationEventHandler& InCertificationEventHandler::instance()
{
    static ClDummyCertificationEventHandler sHandler;
    return sHandler;
}
