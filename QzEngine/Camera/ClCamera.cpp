#include "QzEngine/Camera/ClCamera.h"
