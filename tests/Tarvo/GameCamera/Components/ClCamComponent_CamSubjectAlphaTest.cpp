/*
 * Checks how a camera component sets its subject's alpha from the camera's distance. Each test
 * hangs a local ClDrawAttrib on a character, places a camera with cameraAt, calls onCameraTick
 * directly and reads mState.mAlpha. The first covers the distance mapping and its limits, the
 * second an input and a fade service that override or lower the result. A tick may leave mAlpha as
 * it was or compare against it, so the loops set it before each one.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_CamSubjectAlpha.h"

#include <gtest/gtest.h>

#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Game/Services/ClFadeService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "Tarvo/DB/DbFixture.h"
#include "Tarvo/GameCamera/CameraPlacement.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/StateMachine/AiFixture.h"

namespace
{
// Script objects live in console memory.
using ClCamComponent_CamSubjectAlphaTest = DbFixture;

TEST_F(ClCamComponent_CamSubjectAlphaTest, TheSubjectFadesAsTheCameraComesClose)
{
    ClPlayerObj* subject = QzMakeScriptObject<ClPlayerObj>();
    ClDrawAttrib draw;
    subject->addAttribute(&draw);
    subject->mpDrawAttrib = &draw;
    draw.mState.init(&draw);
    ClCamComponent_CamSubjectAlpha fade(QzMakeSymbol("CamSubjectAlpha"), nullptr);
    fade.setCameraSubject(subject);
    ClScriptObj* other = QzMakeScriptObject();
    fade.setCameraSubject(other);
    EXPECT_EQ(fade.mpCameraSubject, subject) << "only characters are taken";
    const ClVector3d look(0.0f, 0.0f, 4.0f);
    // With a smallest alpha of 0 the result is (distance - 0.3) / (3.0 - 0.3), held within 0 and
    // 1: 1.65 gives 1.35 / 2.7 = 0.5. The smallest alpha is more than a floor: at 2.0 the share is
    // about 0.63, yet with 0.5 the result is 1.0, as adding the two and capping at 1 would give.
    // In the last row the adjustment is off, so the 1.0 set beforehand stays.
    const struct
    {
        float mDistance, mSmallest, mAlpha;
        bool mAdjust;
    } cases[] = {
        {1.65f, 0.0f, 0.5f, true}, {5.0f, 0.0f, 1.0f, true},  {0.1f, 0.0f, 0.0f, true},
        {0.1f, 0.2f, 0.2f, true},  {2.0f, 0.5f, 1.0f, true}, {0.1f, 0.0f, 1.0f, false},
    };
    for (const auto& c : cases)
    {
        fade.mAlphaInDistance = 3.0f;
        fade.mAlphaOutDistance = 0.3f;
        fade.mSmallestAlphaAllowed = c.mSmallest;
        draw.mEnableAlphaAdjust = c.mAdjust;
        draw.mState.mAlpha = 1.0f;
        ClCameraParams out = cameraAt(look + ClVector3d(0.0f, -c.mDistance, 0.0f), look);
        fade.onCameraTick(out, out);
        EXPECT_NEAR(draw.mState.mAlpha, c.mAlpha, 1e-4f) << c.mDistance << " smallest " << c.mSmallest;
    }
    // The local offset's translation counts as well.
    ClCameraParams out = cameraAt(look + ClVector3d(0.0f, -5.0f, 0.0f), look);
    // The camera faces +Y, so 3.35 along its local Y brings it from 5 away to 1.65, the distance
    // that gave 0.5 above.
    out.mCameraLocalMatrix._42 = 3.35f;
    draw.mEnableAlphaAdjust = true;
    fade.mSmallestAlphaAllowed = 0.0f;
    fade.onCameraTick(out, out);
    EXPECT_NEAR(draw.mState.mAlpha, 0.5f, 1e-4f);
    // Equal distances: always opaque.
    fade.mAlphaOutDistance = 3.0f;
    // Both distances are now 3.0, a span of 0 that nothing can be divided by; the camera is nearer
    // than either.
    fade.onCameraTick(out, out);
    EXPECT_EQ(draw.mState.mAlpha, 1.0f);
    // The attribute is a local while the subject is a script object, so both links are cut before
    // it goes out of scope.
    subject->removeAttribute(&draw);
    subject->mpDrawAttrib = nullptr;
}

// The AI constants name the dumbwaiter input; a fade service on the subject
// takes the lower of its own alpha and the camera's.
class ClCamComponent_CamSubjectAlphaInputTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        Writer behaviors;
        behaviors.addState("Loiter", beh("BEHAVIOR_LOITER"), {});
        load(behaviors);
        ClServiceManager::initialize(4, 0);
    }
};

TEST_F(ClCamComponent_CamSubjectAlphaInputTest, TheDumbwaiterHidesTheSubjectAndAFadeKeepsTheLowerAlpha)
{
    TestCharacter* subject = makeCharacter();
    ClDrawAttrib draw;
    subject->addAttribute(&draw);
    subject->mpDrawAttrib = &draw;
    draw.mState.init(&draw);
    ClCamComponent_CamSubjectAlpha fade(QzMakeSymbol("CamSubjectAlpha"), nullptr);
    fade.setCameraSubject(subject);
    fade.mAlphaInDistance = 3.0f;
    fade.mAlphaOutDistance = 0.3f;
    fade.mSmallestAlphaAllowed = 0.0f;
    const ClVector3d look(0.0f, 0.0f, 4.0f);
    // 1.65 away: the camera's alpha is 0.5.
    ClCameraParams out = cameraAt(look + ClVector3d(0.0f, -1.65f, 0.0f), look);
    subject->setInput(inp("INP_DUMBWAITER_MINIGAME"));
    fade.onCameraTick(out, out);
    EXPECT_EQ(draw.mState.mAlpha, 0.0f) << "hidden in the dumbwaiter";
    subject->clearInput(inp("INP_DUMBWAITER_MINIGAME"));
    ClFadeService* service = QzConstructService<ClFadeService>();
    ASSERT_NE(service, nullptr);
    service->mLifeSpan = 10.0f;
    ClServiceManager::addService(service, subject);
    // The shown alpha is the lower of mAlpha × modulation and the camera's 0.5. In the last row
    // 0.8 × 0.5 = 0.4 wins, where 0.8 alone would lose.
    const struct
    {
        float mAlpha, mModulation, mShown;
    } cases[] = {
        {0.2f, 1.0f, 0.2f}, // the fade is further on
        {0.9f, 1.0f, 0.5f}, // the camera's is lower
        {0.8f, 0.5f, 0.4f}, // the modulation counts
    };
    for (const auto& c : cases)
    {
        draw.mState.mAlpha = c.mAlpha;
        draw.mState.mAlphaModulation = c.mModulation;
        fade.onCameraTick(out, out);
        EXPECT_NEAR(draw.mState.mAlpha, c.mShown, 1e-4f) << c.mAlpha << " x " << c.mModulation;
    }
    ClServiceManager::removeMyServices(subject);
    subject->removeAttribute(&draw);
    subject->mpDrawAttrib = nullptr;
}
} // namespace
