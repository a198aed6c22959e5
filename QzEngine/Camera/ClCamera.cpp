#include "QzEngine/Camera/ClCamera.h"

#include "QzMachine/Dev/QzCallLog.h"
