/*
 * Checks that the camera component for cinematics copies its view from the static player ClRudi
 * and returns the lens when it is left. The first test compares the component's output with the
 * player's own getters. The second builds a small cinematic in memory, starts it, ticks it until
 * it plays and only then asks the component for a view, once level and once tilted. The player is
 * global state, so the fixture sets it up and resets it around each test, and each view stops its
 * cinematic before returning.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_Rudi.h"

#include <gtest/gtest.h>

#include <cstring>

#include "QzEngine/Rudi/ClBrx.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzEngine/Rudi/ClRudiInterface.h"
#include "Tarvo/GameCamera/CameraPlacement.h"
#include "support/BrxWriter.h"
#include "support/ExpectVector.h"
#include "support/MachineFixtures.h"
#include "support/RudiRecorder.h"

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
    // Plants an offset of 5 in `out`, so that the 0 expected after the tick proves the component
    // cleared it.
    out.mCameraLocalMatrix.loadIdentity();
    out.mCameraLocalMatrix._41 = 5.0f;
    rudi.onActivate(in, out);
    rudi.onCameraTick(in, out);
    // The expected matrix is the player's direction as a rotation with its position written into
    // row 3. No cinematic is started in this test, so both sides read the player as it stands.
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
    // The copy starts with the cinematic's lens, so the 62 expected after leaving has to come from
    // what onActivate kept.
    ClCameraParams left = out;
    rudi.onDeactivate(out, left);
    EXPECT_EQ(left.fov, 62.0f);
}
// A playing cinematic's tilt track turns the whole view about the world's
// vertical, its place with it; with no tilt the view is the cinematic's own.
class ClCamComponent_RudiPlayTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        // The interface is registered before initialize and stays until reset has run in TearDown.
        // The pointer is cleared after that because mGame is destroyed with the fixture.
        ClRudiInterface::smpInterface = &mGame;
        ClRudi::initialize(false);
    }
    void TearDown() override
    {
        ClRudi::reset();
        ClRudiInterface::smpInterface = nullptr;
    }
    // The camera at (4, 0, 2) looking along +y, tilted by `tilt` degrees
    // throughout; the view once the cinematic plays.
    ClCameraParams viewWithTilt(float tilt)
    {
        // Each track has the same value at 0 and at 10000, so the place, the turn and the tilt do
        // not depend on the moment at which the view is taken.
        const std::vector<uint8_t> bytes = BrxWriter()
                                               .lockout(true, false)
                                               .cameraTranslate("Hall", 0, {{0, {4, 0, 2}}, {10000, {4, 0, 2}}})
                                               .cameraRotate(0, {{0, {0, 0, 0, 1}}, {10000, {0, 0, 0, 1}}})
                                               .record(518,
                                                       [tilt]
                                                       {
                                                           std::vector<uint8_t> payload = {0, 0, 0, 2};
                                                           BrxWriter::appendKeys(payload, std::vector<BrxWriter::Key1d>{
                                                                                              {0, tilt}, {10000, tilt}});
                                                           return payload;
                                                       }())
                                               .wait(5000)
                                               .write();
        // The bytes are copied to memory aligned to 16 so that they can be used in place as a
        // ClBrx. The data is verified as written, before correctOffsets runs on it.
        void* at = ClMemory::allocate(uint32_t(bytes.size()), 16);
        std::memcpy(at, bytes.data(), bytes.size());
        auto* brx = static_cast<ClBrx*>(at);
        EXPECT_TRUE(brx->verify(uint32_t(bytes.size())));
        brx->correctOffsets();
        ClRudi::ClRudiParams params;
        params.pBrxData = brx;
        params.mSkippable = true;
        EXPECT_TRUE(ClRudi::start(params));
        // The view is taken only after these ticks; the checks below make sure that slot 0 is
        // playing and that the tilt has arrived, or a failure in the component could not be told
        // from a cinematic that never ran.
        ClRudi::tick(33.0f);
        ClRudi::tick(33.0f);
        EXPECT_EQ(ClRudi::getSlotState(0), ClRudi::ePlaying);
        EXPECT_NEAR(ClRudi::getCameraTilt(), tilt, 1e-3f);
        ClCamComponent_Rudi rudi(QzMakeSymbol("Rudi"), nullptr);
        // Placed and aimed away from the cinematic's view, so anything kept from the input would
        // show in the result.
        const ClCameraParams in = cameraAt(ClVector3d(-3.0f, 5.0f, 1.0f), ClVector3d(0.0f, 0.0f, 0.0f));
        ClCameraParams out = in;
        rudi.onActivate(in, out);
        rudi.onCameraTick(in, out);
        // `out` is a copy and keeps the view. Stopping here lets the next call start its own
        // cinematic.
        ClRudi::stop();
        return out;
    }
    RudiRecorder mGame;
};

TEST_F(ClCamComponent_RudiPlayTest, TheTiltTurnsTheViewAndItsPlaceAboutTheVertical)
{
    const ClCameraParams level = viewWithTilt(0.0f);
    expectVector(level.worldMatrix.getRow3(), ClVector3d(4.0f, 0.0f, 2.0f), "place", 1e-4f);
    expectVector(level.worldMatrix.getRow1(), ClVector3d(0.0f, 1.0f, 0.0f), "view", 1e-4f);
    // A tilt of 90 takes (x, y) to (y, -x) and leaves z alone, clockwise seen from above: the
    // place (4, 0, 2) goes to (0, -4, 2) and the view from +y to +x.
    const ClCameraParams turned = viewWithTilt(90.0f);
    expectVector(turned.worldMatrix.getRow3(), ClVector3d(0.0f, -4.0f, 2.0f), "turned place", 1e-4f);
    expectVector(turned.worldMatrix.getRow0(), ClVector3d(0.0f, -1.0f, 0.0f), "side", 1e-4f);
    expectVector(turned.worldMatrix.getRow1(), ClVector3d(1.0f, 0.0f, 0.0f), "view", 1e-4f);
    expectVector(turned.worldMatrix.getRow2(), ClVector3d(0.0f, 0.0f, 1.0f), "up", 1e-4f);
}
} // namespace
