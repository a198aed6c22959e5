#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Graphics/World/WorldFixture.h"
#include "support/ExpectVector.h"

namespace
{
// One sector whose streamed chunk holds a red floor at z = 0 around the origin.
TEST_F(WorldTest, TheFigureActorTakesTheGroundColourUnderIt)
{
    WorldWriter w = WorldWriter::chain(1);
    w.mSectors[0].mChunks = {0};
    WorldChunkDesc chunk;
    WorldTriangleDesc floor{{{{-4, -4, 0}, {4, -4, 0}, {-4, 4, 0}}}, 1, -1, {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u}};
    chunk.mCollision = {{worldNodeId(0, 0), {floor}}};
    w.mChunks.push_back(chunk);
    ASSERT_TRUE(load(w));
    ClWorld::setInitialSectorIndex(0);
    for (int i = 0; i < 4; ++i)
    {
        ClWorld::tick(0.0f);
    }

    ClAttributeObj owner;
    ClDrawAttrib draw;
    owner.addAttribute(&draw);
    ClRuvoActor actor;
    actor.setOwner(&owner);
    actor.setLastPosition(ClVector3d(-1, -1, 0.5f));
    actor.setModulationColorFromWorld();
    // Red, with each channel kept at 0.2 or more as every ground colour is.
    expectVector(draw.mState.mModulationColor, ClVector3d(1, 0.2f, 0.2f), "red under the actor");

    // Over nothing the colour stays.
    actor.setLastPosition(ClVector3d(3, 3, 0.5f));
    actor.setModulationColorFromWorld();
    expectVector(draw.mState.mModulationColor, ClVector3d(1, 0.2f, 0.2f), "no ground");
    owner.removeAttribute(&draw);
}
} // namespace
