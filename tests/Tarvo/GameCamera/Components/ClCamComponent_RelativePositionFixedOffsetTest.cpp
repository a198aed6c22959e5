/*
 * Mounts a camera on a subject and checks where the offset ends up. A local offset leaves the
 * world matrix on the subject and goes into mCameraLocalMatrix; a world-space offset is worked
 * into the world position and the local matrix carries none. One table runs a plain object and a
 * character through a fresh component per case, because a character's view faces the opposite way.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_RelativePositionFixedOffset.h"

#include <gtest/gtest.h>

#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/DB/DbFixture.h"
#include "Tarvo/GameCamera/CameraPlacement.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "support/ExpectVector.h"

namespace
{
// Script objects live in console memory.
using ClCamComponent_RelativePositionFixedOffsetTest = DbFixture;

ClVector3d row(const ClMatrix& m, int r)
{
    // Reads the matrix as 16 consecutive floats, four to a row: row 3 starts at _41 and holds the
    // position, row 1 is the forward axis.
    const float* v = &m._11 + 4 * r;
    return ClVector3d(v[0], v[1], v[2]);
}

TEST_F(ClCamComponent_RelativePositionFixedOffsetTest, TheCameraIsMountedOnItsSubjectWithTheOffset)
{
    ClMatrix placement;
    placement.loadIdentity();
    placement.rotateZ(0.5f);
    placement._41 = 10.0f;
    placement._42 = 20.0f;
    placement._43 = 1.0f;
    ClScriptObj* thing = QzMakeScriptObject();
    thing->setMatrix(placement);
    ClPlayerObj* figure = QzMakeScriptObject<ClPlayerObj>();
    figure->setMatrix(placement);
    // A character's frame is turned half a turn about its own Z.
    ClMatrix turned = placement;
    // Half a turn about Z reverses the forward axis, so the character case expects the opposite of
    // the object's row 1 at the same position.
    turned.rotateZLocal(3.14159265f);
    const ClVector3d offset(1.0f, 2.0f, 3.0f);
    // World aligned adds the offset along the world's axes: (10, 20, 1) + (1, 2, 3) = (11, 22, 4).
    // Without alignment the placement turns the offset before its position is added.
    const struct
    {
        const char* mWhat;
        ClAttributeObj* mSubject;
        bool mWorld, mAligned;
        ClVector3d mPosition;
        ClVector3d mForward;
        bool mLocalOffset;
    } cases[] = {
        // The bone and the rotation asked for are ignored on a non-character;
        // a figure without the bone keeps the subject's own matrix.
        {"object, local offset", thing, false, false, row(placement, 3), row(placement, 1), true},
        {"character, local offset", figure, false, false, row(placement, 3), row(turned, 1), true},
        {"world aligned", thing, true, true, row(placement, 3) + offset, ClVector3d(0, 1, 0), false},
        {"world offset", thing, true, false, placement.transform4x3(offset), row(placement, 1), false},
    };
    for (const auto& c : cases)
    {
        ClCamComponent_RelativePositionFixedOffset mount(QzMakeSymbol("RelativePosition"), nullptr);
        mount.setCameraSubject(c.mSubject);
        mount.doUseBone = true;
        mount.optionalBoneAttachment = 8;
        mount.doUseOffsetWorldSpace = c.mWorld;
        mount.doAlignAxesByWorldSpace = c.mAligned;
        mount.setLocalOffsetPosition(offset);
        ClCameraParams out;
        mount.onCameraTick(out, out);
        expectVector(position(out), c.mPosition, c.mWhat, 1e-4f);
        expectVector(row(out.worldMatrix, 1), c.mForward, c.mWhat, 1e-4f);
        expectVector(row(out.mCameraLocalMatrix, 3), c.mLocalOffset ? offset : ClVector3d(0, 0, 0), c.mWhat);
        // Leaving has to clear the local offset, or it would stay in the parameters after the
        // mount is gone.
        mount.onDeactivate(out, out);
        expectVector(row(out.mCameraLocalMatrix, 3), ClVector3d(0, 0, 0), c.mWhat);
    }
}
} // namespace
