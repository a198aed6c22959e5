/*
 * Translates a finished task's error code into the error that result listeners receive; several
 * codes share one error, so the exact cause cannot be read back from the result.
 */
#include "QzMachine/MachineStorage/Impl/ClStorageDevice_Base.h"

using namespace QzStorage;

Error ClStorageDevice_Base::convertResultToQzStorageResult(int code)
{
    if (code == 0)
    {
        return ERR_NONE;
    }
    if (code < 10000)
    {
        return static_cast<Error>(code);
    }
    switch (code)
    {
    case 10000:
        return ERR_DEVICE_NOT_PRESENT;
    case 10001:
        return ERR_DEVICE_CHANGED;
    case 10002:
        return ERR_DIRECTORY_NOT_FOUND;
    case 10003:
        return ERR_FILE_NOT_FOUND;
    case 10004:
        return ERR_DEVICE_NOT_FORMATTED;
    case 10005:
    case 10010:
        return ERR_DEVICE_OUT_OF_SPACE;
    case 10006:
        return ERR_FILE_INVALID_NAME;
    case 10007:
    case 10008:
    case 10009:
    case 10012:
    case 10013:
    case 10016:
    case 10017:
        return ERR_DEVICE_IO_ERROR;
    case 10011:
        return ERR_DIRECTORY_OUT_OF_FILES;
    case 10014:
        return ERR_DEVICE_OUT_OF_HANDLES;
    case 10018:
        return ERR_DEVICE_BUSY;
    case 11001:
        return ERR_PENDING;
    // The tasks' codes 11002 (silent) and 12000 (internal) also end here, but the manager does not
    // send the listeners a result for a silent finish.
    default:
        return ERR_DEVICE_UNKNOWN_ERROR;
    }
}
