// The sample disc's "Cellar" level: goblins that patrol the navigation mesh, follow the child and fight it.
#include "support/SampleLevels.h"

#include "support/SampleWorld.h"
#include "support/ScriptImageBuilder.h"

std::vector<uint8_t> QzSampleCellarWad()
{
    ScriptImageBuilder b;
    // In the first room, facing its far wall.
    QzAddSampleChildScript(b, 0, 1.5f, 1.0f, 3.1415927f);
    return QzSampleLevelWad("Cellar", b.build());
}

std::vector<uint8_t> QzSampleCellarWorld()
{
    return QzWriteSampleWorld();
}
