#include "Tarvo/GameCamera/Components/ClCamComponent_Rudi.h"

#include <gtest/gtest.h>

#include "QzEngine/Rudi/ClRudi.h"
#include "Tarvo/GameCamera/CameraPlacement.h"
#include "support/ExpectVector.h"

namespace
{
// The tick takes the whole view from the cinematic player: place, turn, lens,
// no look-at point and no local offset, whatever came before; leaving gives
// back the field of view found on entry.
TEST(ClCamComponent_RudiTest, TheTickTakesTheCinematicsViewAndLeavingGivesBackTheLens)
{
    ClCamComponent_Rudi rudi(QzMakeSymbol("Rudi"), nullptr);
    ClCameraParams in = cameraAt(ClVector3d(3.0f, -7.0f, 2.0f), ClVector3d(10.0f, 4.0f, 1.0f));
    in.fov = 62.0f;
    ClCameraParams out = in;
    out.mCameraLocalMatrix.loadIdentity();
    out.mCameraLocalMatrix._41 = 5.0f;
    rudi.onActivate(in, out);
    rudi.onCameraTick(in, out);
    ClMatrix turn;
    ClRudi::getCameraDirection().get(turn);
    const ClVector3d at = ClRudi::getCameraPosition();
    turn._41 = at.x;
    turn._42 = at.y;
    turn._43 = at.z;
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_FLOAT_EQ(out.worldMatrix.get(r, c), turn.get(r, c)) << r << ", " << c;
        }
    }
    EXPECT_EQ(out.fov, ClRudi::getCameraFov());
    EXPECT_FALSE(out.usingLookAtPoint);
    EXPECT_EQ(out.mCameraLocalMatrix._41, 0.0f) << "the local offset is cleared";
    ClCameraParams left = out;
    rudi.onDeactivate(out, left);
    EXPECT_EQ(left.fov, 62.0f);
}
} // namespace
