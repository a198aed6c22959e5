#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"

const ClHashedString ClColorModulationDecorator::scType("colormodulation");
