// The sample disc's "Orchard" level: the sprite-capture painting game.
#include "support/SampleLevels.h"

#include "support/SampleWorld.h"
#include "support/ScriptImageBuilder.h"

std::vector<uint8_t> QzSampleOrchardWad()
{
    ScriptImageBuilder b;
    // In the first room, facing its far wall.
    QzAddSampleChildScript(b, 0, 1.5f, 1.0f, 3.1415927f);
    return QzSampleLevelWad("Orchard", b.build());
}

std::vector<uint8_t> QzSampleOrchardWorld()
{
    return QzWriteSampleWorld();
}
