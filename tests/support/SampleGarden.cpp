// The sample disc's "Garden" level: sprites, flying creatures and their capture.
#include "support/SampleLevels.h"

#include "support/SampleWorld.h"
#include "support/ScriptImageBuilder.h"

std::vector<uint8_t> QzSampleGardenWad()
{
    ScriptImageBuilder b;
    // In the first room, facing its far wall.
    QzAddSampleChildScript(b, 0, 1.5f, 1.0f, 3.1415927f);
    return QzSampleLevelWad("Garden", b.build());
}

std::vector<uint8_t> QzSampleGardenWorld()
{
    return QzWriteSampleWorld();
}
