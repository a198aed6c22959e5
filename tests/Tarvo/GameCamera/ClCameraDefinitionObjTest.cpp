/*
 * Runs a scripted fixed camera from end to end: a script image is built in memory, its Start
 * handler calls the methods of a native camera object, and the test reads the result from the game
 * camera. The view is then followed through frames with different display modes, a Stop handler
 * and a manager reset. The camera manager, the script system and the display mode are global
 * state, so the test resets the first two before use and puts the display mode back afterwards.
 */
#include "Tarvo/GameCamera/ClCameraDefinitionObj.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "Tarvo/DB/DbFixture.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "support/DbWriter.h"
#include "support/ExpectVector.h"
#include "support/ScriptImageBuilder.h"

namespace
{
using ClCameraDefinitionObjTest = DbFixture;

// A level script's fixed camera: placed before its record builds the stack
// (the explicit camera is in the stack from construction), aimed, pushed so
// the view is its own at once, popped to give the view back.
TEST_F(ClCameraDefinitionObjTest, AScriptPlacesAimsAndSwitchesToItsCamera)
{
    ASSERT_TRUE(load("CameraDB", DbWriter()
                                     .row()
                                     .setString("NAME", "fixed")
                                     .setString("COMPONENT0", "CameraSettings")
                                     .setString("COMPONENT1", "Explicit")
                                     .setFloat("CAMERASETTINGS_FOV", 60.0f)
                                     .setFloat("CAMERASETTINGS_FOV_WS", 70.0f)
                                     .setFloat("CAMERASETTINGS_FARPLANE", 300.0f)
                                     .write()));
    ClCameraMgr::reset();
    // This reference is used again after the reset at the end, so the game camera object has to
    // outlive a manager reset.
    ClGameCamera& game = *ClCameraMgr::getGameCamera();
    // Removes saved state and callbacks that an earlier test may have left, before the script
    // system starts.
    ClScript::clearSavedState();
    ClScript::setObjectFactoryCB(nullptr);
    ClScript::setObjectRepositoryCB(nullptr);
    ClScript::initialize();
    ScriptImageBuilder b;
    const std::string name = "Fixed";
    const int cls = b.addClass(name, "ClCameraDefinitionObj");
    // These are the six methods that the Start and Stop handlers call.
    for (const char* m :
         {"sauSetPosition", "sauInitialize", "sauSetRotation", "sauSetSector", "sauActivate", "sauDeactivate"})
    {
        b.addMethod(cls, m);
    }
    b.addString("fixed");
    b.addString("missing");
    const int object = b.addObject(cls, "camera");
    // The receiver is pushed first and counted as an argument, so sauSetPosition with three floats
    // is called with 4. The second sauInitialize names a record that does not exist; the 60-degree
    // view checked below shows that the stack built from "fixed" survives it.
    b.addHandler(cls, 0, "Start",
                 ScriptCode()
                     .pushInt(object)
                     .pushFloat(1.0f)
                     .pushFloat(2.0f)
                     .pushFloat(3.0f)
                     .method(name, "sauSetPosition", 4)
                     .pushInt(object)
                     .pushInt(int32_t(QzMakeSymbol("fixed")))
                     .method(name, "sauInitialize", 2)
                     .pushInt(object)
                     .pushInt(int32_t(QzMakeSymbol("missing")))
                     .method(name, "sauInitialize", 2)
                     .pushInt(object)
                     .pushFloat(-0.5f)
                     .pushFloat(0.0f)
                     .pushFloat(0.7f)
                     .method(name, "sauSetRotation", 4)
                     .pushInt(object)
                     .pushInt(3)
                     .method(name, "sauSetSector", 2)
                     .pushInt(object)
                     .method(name, "sauActivate", 1)
                     .ret(1, 0));
    b.addHandler(cls, 0, "Stop", ScriptCode().pushInt(object).method(name, "sauDeactivate", 1).ret(1, 0));
    const std::vector<uint8_t> bytes = b.build();
    ClScriptHeader* image = QzPlaceScriptImage(bytes);
    ASSERT_TRUE(image && ClScript::loadData(image, unsigned(bytes.size())));
    ClCameraDefinitionObj::registerScriptMethods();
    auto* camera = new (ClMemory::allocate(sizeof(ClCameraDefinitionObj), 16)) ClCameraDefinitionObj();
    // Ties the native object to its script header, so that the handlers' calls on that object
    // reach this instance. It has to come before the first event.
    ClScript::initializeObject(ClScript::refToHeader(object), camera);

    ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(object), "Start"));
    EXPECT_EQ(game.getComponentStack(), &camera->mComponentStack);
    EXPECT_EQ(game.mSectorIndex, 3);
    EXPECT_EQ(camera->mSectorIndex, 3);
    // The view is the camera's in the same frame: at the object, along its forward axis.
    const ClMatrix& placed = camera->mLocation.mMatrix;
    // The second matrix row is the forward axis and the fourth the position. Normalising leaves
    // only the direction to compare.
    ClVector3d forward(placed._21, placed._22, placed._23);
    normalize3d(forward);
    const ClMatrix& view = game.mCamera.mViewToWorldMatrix;
    expectVector(game.mCamera.getCamPosition(), ClVector3d(1, 2, 3), "position", 1e-4f);
    expectVector(ClVector3d(view._21, view._22, view._23), forward, "forward", 1e-4f);
    // The first angle is -0.5 radians, so forward.z is -sin(0.5), about -0.48; the turn of 0.7
    // about the vertical does not change it.
    EXPECT_LT(forward.z, -0.4f) << "tilted down";
    // The row holds degrees and the camera radians: 60 * 0.017453292 is about 1.0472.
    EXPECT_NEAR(game.mCamera.mFOV, 60.0f * 0.017453292f, 1e-6f);
    // The row names no near plane, so this is a default and not a loaded value.
    EXPECT_EQ(game.mCamera.mNearPlane, 2.0f);
    EXPECT_EQ(game.mCamera.mFarPlane, 300.0f);
    // Later frames keep it; wide-screen displays take the wide field of view.
    const ClDisplay::EnAspectRatioMode shown = ClDisplay::smAspectRatioMode;
    const struct
    {
        ClDisplay::EnAspectRatioMode mMode;
        float mFov;
    } modes[] = {{ClDisplay::ASPECT_RATIO_16X9, 70.0f},
                 {ClDisplay::ASPECT_RATIO_CROPPED_4X3, 70.0f},
                 {ClDisplay::ASPECT_RATIO_LETTERBOXED_16X9, 60.0f},
                 {ClDisplay::ASPECT_RATIO_4X3, 60.0f}};
    for (const auto& m : modes)
    {
        // Set before the tick because the field of view is chosen anew in each frame. The
        // letterboxed mode takes the normal 60 degrees despite its 16:9 name.
        ClDisplay::smAspectRatioMode = m.mMode;
        ClCameraMgr::tick(0.1f);
        EXPECT_NEAR(game.mCamera.mFOV, m.mFov * 0.017453292f, 1e-6f) << m.mMode;
        expectVector(game.mCamera.getCamPosition(), ClVector3d(1, 2, 3), "after a tick", 1e-4f);
    }
    // The loop uses only EXPECT checks, so a failing mode cannot skip this line and leave the
    // wrong mode to later tests.
    ClDisplay::smAspectRatioMode = shown;

    ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(object), "Stop"));
    EXPECT_EQ(game.getComponentStack(), nullptr);
    // Started once more so that the reset below has a pushed stack to drop.
    ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(object), "Start"));
    // A level's reset leaves no stack of the level it replaces.
    ClCameraMgr::reset();
    EXPECT_EQ(game.getComponentStack(), nullptr);
    EXPECT_EQ(game.mSectorIndex, 0);
    // Comes after the camera reset, so the game camera has already let go of the stack inside the
    // script's camera object.
    ClScript::reset();
}
} // namespace
