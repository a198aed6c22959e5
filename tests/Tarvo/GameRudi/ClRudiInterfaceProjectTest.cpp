#include "Tarvo/GameRudi/ClRudiInterfaceProject.h"

#include <gtest/gtest.h>

#include "support/LogLines.h"
#include "support/MachineFixtures.h"

namespace
{
// Cinematic memory: the level's kilobytes, the default without a positive
// setting, none when the byte count would overflow.
TEST(ClRudiInterfaceProjectTest, CinematicMemoryComesFromTheLevelsKilobytes)
{
    const struct
    {
        int mKilobytes;
        int mBytes;
    } cases[] = {
        {0, 819200}, {-5, 819200}, {1024, 1048576}, {2097151, 2147482624}, {2097152, 0}, {0x7fffffff, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ClRudiInterfaceProject::getMemorySize(c.mKilobytes), c.mBytes) << c.mKilobytes;
    }
}

using ClRudiInterfacePropTest = DiscTest;

// A record naming a world prop finds none: world props are the world's.
TEST_F(ClRudiInterfacePropTest, AWorldPropIsNotMadeForACinematic)
{
    EXPECT_EQ(ClRudiInterfaceProject::smInterface.getPropByAC(QzMakeSymbol("Crate"), QzMakeSymbol("Crate"), 3),
              nullptr);
    EXPECT_EQ(logCount("no world prop 3 for a cinematic"), 1);
}
} // namespace
