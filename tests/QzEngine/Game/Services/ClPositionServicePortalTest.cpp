/*
 * Moves an object along a two-key motion path from x = 1 to x = 10 and checks that its sector
 * index changes once the path has passed the portal. The record, the service and the mover are set
 * up by hand, the service is registered with the mover as its owner, and four quarter-second ticks
 * drive the one-second path.
 */
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Services/ClPositionService.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Graphics/World/WorldFixture.h"

namespace
{
// Two sectors in a row joined by a portal at x = 5.
class ClPositionServicePortalTest : public WorldTest
{
};
} // namespace

TEST_F(ClPositionServicePortalTest, APathCarriesItsOwnerAcrossAPortal)
{
    ASSERT_TRUE(load(WorldWriter::chain(2)));
    ClServiceManager::initialize(2, 0);
    ClMotionPathRecord* record =
        static_cast<ClMotionPathRecord*>(ClMemory::allocate(sizeof(ClMotionPathRecord), alignof(ClMotionPathRecord)));
    *record = ClMotionPathRecord{};
    record->mKeyCount = 2;
    record->maPositions[0][0] = 1.0f;
    record->maPositions[0][2] = 1.0f;
    record->maPositions[1][0] = 10.0f;
    record->maPositions[1][2] = 1.0f;
    record->mPositionMode = 1;
    record->mDuration = 1.0f;
    record->mPassCount = 1;
    record->mStartSector = 0;

    ClAttributeObj mover;
    ClPositionService* s = QzConstructService<ClPositionService>();
    s->mpData = record;
    s->mMode = 1;
    ASSERT_TRUE(s->initialize());
    ClServiceManager::addService(s, &mover);
    // A tick covers a quarter of the 9 units: 1 + 2.25 = 3.25 is still before the portal, 5.5 is
    // past it.
    const int expected[] = {0, 1, 1, 1}; // x 3.25, 5.5, 7.75, 10
    for (int step = 0; step < 4; ++step)
    {
        ClServiceManager::tick(0.25f);
        EXPECT_EQ(mover.mSectorIndex, expected[step]) << "at x " << mover.mLocation.mPosition.x;
    }
}
