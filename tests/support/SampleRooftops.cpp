// The sample disc's "Rooftops" level: jumps, ledges, ladders, wires and roofs.
#include "support/SampleLevels.h"

#include "support/SampleWorld.h"
#include "support/ScriptImageBuilder.h"

std::vector<uint8_t> QzSampleRooftopsWad()
{
    ScriptImageBuilder b;
    // In the first room, facing its far wall.
    QzAddSampleChildScript(b, 0, 1.5f, 1.0f, 3.1415927f);
    return QzSampleLevelWad("Rooftops", b.build());
}

std::vector<uint8_t> QzSampleRooftopsWorld()
{
    return QzWriteSampleWorld();
}
