#include "QzEngine/Graphics/World/ClCollisionTriangle.h"

float ClCollisionTriangle::smfColorModulationMultiplier[3] = {1.0f, 1.0f, 1.0f};
