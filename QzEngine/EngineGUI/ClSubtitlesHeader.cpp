#include "QzEngine/EngineGUI/ClSubtitlesHeader.h"
