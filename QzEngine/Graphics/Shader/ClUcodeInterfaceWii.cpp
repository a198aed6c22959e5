/*
 * Keeps the current camera and the draw and projection matrices in static state, and passes the
 * matrices to GX when a display list is drawn. A caller sets the camera, begins the frame, sets a
 * transform, then draws; EndFrame drops the camera. Neither Draw nor loadMatrices checks the frame
 * state or the valid flag, so the matrices set last are the ones loaded.
 */
#include "QzEngine/Graphics/Shader/ClUcodeInterfaceWii.h"

#include <cstring>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Shader/ClShaderInstance.h"
#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
enum eState
{
    eIdle = 1,
    eInFrame = 2,
};

struct ClUcodeStatics
{
    int mState = eIdle;
    const ClCamera* mpCamera = nullptr;
    bool mbMatricesValid = false;
    bool mbBadListLogged = false;
    ClMatrix mDrawMatrix;
    ClMatrix mProjMatrix;
};
ClUcodeStatics sData;

// GX reads a position matrix as three rows of four with the translation in the last column. The
// transpose gives that layout, so loadMatrices can copy just the first twelve floats.
ClMatrix transposed(const ClMatrix& m)
{
    ClMatrix t = m;
    t.transpose();
    return t;
}
} // namespace

void ClUcodeInterfaceWii::Initialize()
{
    ClDevConsole::printf("ClUcodeInterfaceWii: Initialize\n");
    sData = {};
    sData.mDrawMatrix.loadIdentity();
    sData.mProjMatrix.loadIdentity();
}

void ClUcodeInterfaceWii::SetCamera(const ClCamera* camera)
{
    sData.mpCamera = camera;
}

const ClCamera* ClUcodeInterfaceWii::GetCamera()
{
    return sData.mState == eInFrame ? sData.mpCamera : nullptr;
}

void ClUcodeInterfaceWii::BeginFrame()
{
    sData.mState = eInFrame;
    ResetState();
}

void ClUcodeInterfaceWii::EndFrame()
{
    IntermediateEnd();
    sData.mbMatricesValid = false;
    sData.mpCamera = nullptr;
    sData.mState = eIdle;
}

void ClUcodeInterfaceWii::ResetState()
{
    // BeginFrame marks the matrices valid through here only if SetCamera came before it.
    if (sData.mpCamera)
    {
        SetMatrices(*sData.mpCamera);
    }
}

void ClUcodeInterfaceWii::SetMatrices(const ClCamera&)
{
    sData.mbMatricesValid = true;
}

void ClUcodeInterfaceWii::SetIdentityTransform(const ClCamera* camera)
{
    // The camera is stored even when null, while the matrices then keep their old values.
    sData.mpCamera = camera;
    if (!camera)
    {
        return;
    }
    sData.mDrawMatrix = transposed(camera->mWorldToViewFlippedMatrix);
    sData.mProjMatrix = camera->mProjectionMatrix;
}

void ClUcodeInterfaceWii::SetObjectTransform(const ClCamera* camera, const ClMatrix* object)
{
    if (!camera || !object)
    {
        return;
    }
    ClMatrix m = *object;
    // The object's transform applies first, then the view. Unlike SetIdentityTransform, this
    // method marks the matrices valid and leaves the current camera alone.
    m.multMatrix(camera->mWorldToViewFlippedMatrix);
    sData.mDrawMatrix = transposed(m);
    sData.mProjMatrix = camera->mProjectionMatrix;
    sData.mbMatricesValid = true;
}

void ClUcodeInterfaceWii::loadMatrices()
{
    Mtx44 projection;
    std::memcpy(projection, sData.mProjMatrix.m, sizeof(projection));
    GXSetProjection(projection, GX_PERSPECTIVE);
    Mtx draw;
    std::memcpy(draw, sData.mDrawMatrix.m, sizeof(draw));
    GXLoadPosMtxImm(draw, GX_PNMTX0);
}

void ClUcodeInterfaceWii::Draw(Renderer, const ClRenderData* renderData, uint16_t, unsigned int)
{
    if (!renderData)
    {
        return;
    }
    const uint32_t size = renderData->mDisplayListSize;
    const void* list = QzFromAddress(renderData->mDisplayList, size);
    if (!list || size == 0)
    {
        if (!sData.mbBadListLogged)
        {
            ClDevConsole::printf("ClUcodeInterfaceWii: {rERROR}: display list 0x%08x of %u bytes is not in memory\n",
                                 unsigned(renderData->mDisplayList), unsigned(size));
            sData.mbBadListLogged = true;
        }
        return;
    }
    loadMatrices();
    // Only the matrices and the clip mode are set here; textures, TEV and vertex formats must come
    // from earlier calls or the list itself.
    GXSetClipMode(GX_CLIP_ENABLE);
    GXCallDisplayList(list, size);
}

bool ClUcodeInterfaceWii::areMatricesValid()
{
    return sData.mbMatricesValid;
}

const ClMatrix& ClUcodeInterfaceWii::getDrawMatrix()
{
    return sData.mDrawMatrix;
}
