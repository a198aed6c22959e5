/*
 * Prepares the sky boxes of a loaded world and draws their faces as textured quads.
 * correctPointers turns offsets into addresses, swaps texture ids for images and registers the
 * instances; the static draw finds a box through the world header and the member draw queues its
 * faces. RenderSkyboxCB loads the matrices and sends one face per item, but relies on prePhase for
 * the blend and TEV state, so prePhase must come first.
 */
#include "QzEngine/Graphics/Sky/ClSkyBox.h"

#include <cstring>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Shader/ClShaderTex.h"
#include "QzEngine/Graphics/Shader/ClShaderTextureManager.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldRecords.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "QzMath/QzBE.h"

// Must run once per box, after the texture pool is set: a second run would add base again, and ids
// not yet registered would become null images.
void ClSkyBox::correctPointers(unsigned int base)
{
    const uint32_t pre = ClShaderCallbacks::add(preOpFn);
    const uint32_t post = ClShaderCallbacks::add(postOpFn);
    for (QzBEAddr<ClShaderInstance>& face : maFace)
    {
        if (face.raw() == 0)
        {
            continue;
        }
        face.relocate(base);
        ClShaderInstance* instance = face.get();
        instance->mpPasses.relocate(base);
        ClShaderPass* passes = instance->mpPasses.get();
        for (int p = 0; passes && p < instance->mNumPasses; ++p)
        {
            ClShaderPass& pass = passes[p];
            pass.mpInst.set(instance);
            pass.mpRenderData.relocate(base);
            pass.mFnPrePass = pre;
            pass.mFnPostPass = post;
            // Until here tex0 holds a texture id, not an address. The same field then takes the
            // image's address, so the id is gone after this step.
            const ClShaderTex* texture = ClShaderTextureManager::GetTexture(int(pass.mTexture.tex0.raw()));
            pass.mTexture.tex0.set(texture ? texture->tex0.get() : nullptr);
        }
        ClShaderSystem::RegisterShader(instance, nullptr);
    }
}

void ClSkyBox::draw(const ClCamera*) const
{
    for (const QzBEAddr<ClShaderInstance>& face : maFace)
    {
        if (face.raw())
        {
            ClShaderSystem::QueueShader(face.get(), 0, nullptr, 0);
        }
    }
}

void ClSkyBox::draw(int index, const ClCamera* camera)
{
    QzCallLog::record("ClSkyBox::draw");
    const ClWorld::ClHeader* header = ClWorld::getHeader();
    const QzBE<uint32_t>* table = header ? header->mpSkyBoxTable.get() : nullptr;
    if (!table || index < 0 || index >= header->mSkyBoxCount)
    {
        return;
    }
    if (const ClSkyBox* box = QzFromAddressAs<ClSkyBox>(table[index].get()))
    {
        box->draw(camera);
    }
}

void ClSkyBox::prePhase()
{
    QzCallLog::record("ClSkyBox::prePhase");
    // With no depth test or write, whatever is drawn later covers the sky at any distance.
    GXSetZMode(false, GX_ALWAYS, false);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
    // TEV computes (1 - c) * a + c * b + d; with a = 0, b = 1 and d = 0 this is the texture
    // colour, so a texel of 0.5 stays 0.5.
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ONE, GX_CC_TEXC, GX_CC_ZERO);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_TEXA);
    GXSetTevColorOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXSetTevAlphaOp(GX_TEVSTAGE0, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, true, GX_TEVPREV);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_VTX, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTexGens(1);
    Mtx identity = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    GXLoadTexMtxImm(identity, GX_TEXMTX0, GX_MTX2x4);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX0);
}

void ClSkyBox::postPhase()
{
    QzCallLog::record("ClSkyBox::postPhase");
}

void ClSkyBox::preOpFn(ClShaderTex* texture)
{
    if (ClImageWii* image = texture ? texture->tex0.get() : nullptr)
    {
        image->set(0, 0);
    }
}

int ClSkyBox::RenderSkyboxCB(ClShaderPassItem* item)
{
    QzCallLog::record("ClSkyBox::RenderSkyboxCB");
    const ClCamera* camera = item ? item->mpCamera : nullptr;
    const ClShaderPass* pass = item ? item->mpPass : nullptr;
    // For a sky pass this address leads straight to 80 bytes of vertices, not to a display list.
    const uint8_t* vertices =
        pass ? static_cast<const uint8_t*>(QzFromAddress(pass->mpRenderData.raw(), scFaceVertexBytes)) : nullptr;
    if (!camera || !vertices)
    {
        return 1;
    }
    // Centred on the camera: only its turn moves the box.
    ClMatrix place;
    place.loadIdentity();
    // The view takes the camera's position away, so it is added first: with the camera at (10, 0,
    // 5), vertex (1, 0, 0) goes to (11, 0, 5) and comes back as (1, 0, 0), turned by the view.
    place.translate(camera->getCamPosition());
    place.multMatrix(camera->mWorldToViewFlippedMatrix);
    Mtx position;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            // The swapped indices transpose the matrix into the three rows of four that GX loads.
            position[row][column] = place.get(column, row);
        }
    }
    GXLoadPosMtxImm(position, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    Mtx44 projection;
    std::memcpy(projection, camera->mProjectionMatrix.m, sizeof(projection));
    GXSetProjection(projection, GX_PERSPECTIVE);
    GXSetZMode(false, GX_ALWAYS, false);
    // The box is seen from inside, so its faces are drawn whatever their winding.
    GXSetCullMode(GX_CULL_NONE);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 4);
    for (int v = 0; v < 4; ++v)
    {
        // Each vertex is 20 bytes of big-endian floats; vertex 2 starts at byte 40 and its s is at
        // byte 52.
        const uint8_t* at = vertices + 20 * v;
        GXPosition3f32(QzReadBEFloat(at), QzReadBEFloat(at + 4), QzReadBEFloat(at + 8));
        GXTexCoord2f32(QzReadBEFloat(at + 12), QzReadBEFloat(at + 16));
    }
    GXEnd();
    return 1;
}
