/*
 * Keeps strands that run through simulation control points and draws their segments as lit tubes
 * with GX. Headers, strings and points come from fixed pools with free lists, so initialize must
 * run before anything is registered. addDrawString builds the runs, splitDrawString cuts them, and
 * the free methods hand them back to the pools. For a frame, reset empties the draw lists,
 * queueSimulation files headers by camera and texture, and render walks those lists. Draw items
 * point at the live headers instead of copying them, so a cut made between queueing and rendering
 * shows in the picture.
 */
#include "QzEngine/Game/Physics/ClSimulationRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "HostSdk/GX/GX.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Physics/ClControlPoint.h"
#include "QzEngine/Game/Physics/ClSimulationBase.h"
#include "QzEngine/Game/Physics/ClSimulationHeader.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Shader/ClUcodeInterfaceWii.h"
#include "QzMachine/Dev/QzCallLog.h"

// One unit tube shared by every segment: entries 0 to 5 are the ring at z = 0, entries 6 to 11 the
// ring at z = 1.
ClSimulationRenderer::ClTubeVertex ClSimulationRenderer::sSimVertexArray[2 * scTubeSides];
uint8_t ClSimulationRenderer::sBottomCapIndexArray[scTubeSides];
uint8_t ClSimulationRenderer::sTopCapIndexArray[scTubeSides];
uint8_t ClSimulationRenderer::sSidesIndexArray[2 * scTubeSides + 2];
ClSimulationRenderer::ClDrawStringHeader ClSimulationRenderer::smaDrawStringHeaderPool[scHeaderCount];
ClSimulationRenderer::ClString ClSimulationRenderer::smaStringPool[scStringCount];
ClSimulationRenderer::ClStringPointEntry ClSimulationRenderer::smaStringPointEntryPool[scPointEntryCount];
ClSimulationRenderer::ClDrawStringHeader* ClSimulationRenderer::smpActiveDrawStringHeaderRoot = nullptr;
ClSimulationRenderer::ClDrawStringHeader* ClSimulationRenderer::smpFreeDrawStringHeaderRoot = nullptr;
int ClSimulationRenderer::smSimulationHeadersInUseCount = 0;
ClSimulationRenderer::ClString* ClSimulationRenderer::smpFreeStringRoot = nullptr;
int ClSimulationRenderer::smStringsInUseCount = 0;
ClSimulationRenderer::ClStringPointEntry* ClSimulationRenderer::smpFreeStringPointEntryRoot = nullptr;
int ClSimulationRenderer::smPointsInUseCount = 0;
int ClSimulationRenderer::smDrawCamerasUsedCount = 0;
int ClSimulationRenderer::smDrawListEntriesUsedCount = 0;
int ClSimulationRenderer::smDrawListByTextureUsedCount = 0;
bool ClSimulationRenderer::smbTeleportalItemsQueued = false;
bool ClSimulationRenderer::smbFullLogged = false;
ClSimulationRenderer::ClCameraDrawList ClSimulationRenderer::smaCameraDrawLists[scCameraCount];
ClSimulationRenderer::ClDrawListEntry ClSimulationRenderer::smaDrawListEntryPool[scDrawListEntryCount];
ClSimulationRenderer::ClDrawListByTextureEntry
    ClSimulationRenderer::smaDrawListByTextureEntryPool[scByTextureEntryCount];
ClTextureAsset* ClSimulationRenderer::smapTextureAssetsByIndex[scTextureCount];
ClSimulationRenderer::ClStrandLight ClSimulationRenderer::smaLights[scMaxLights];
int ClSimulationRenderer::smLightCount = 0;

namespace
{
// The sun as a light this far along its direction.
constexpr float scFarLight = 1e18f;

// Clamps before converting, because a float outside the byte range has no defined uint8_t value.
// The fraction is cut off: 0.5 gives 127.5 and so 127. A NaN fails the first comparison and
// becomes 0.
uint8_t channel(float v)
{
    const float x = v * 255.0f;
    return uint8_t(x > 0.0f ? (x < 255.0f ? x : 255.0f) : 0.0f);
}

GXColor bytes(const ClVector3d& c)
{
    return GXColor{channel(c.x), channel(c.y), channel(c.z), 255};
}

// A light in view space; attenuation k2 over distance, 1 at the light itself.
void loadLight(uint32_t id, const ClVector3d& at, const ClVector3d& colour, float k2)
{
    GXLightObj light;
    GXInitLightPos(&light, at.x, at.y, at.z);
    GXInitLightDir(&light, 0.0f, 0.0f, -1.0f);
    GXInitLightColor(&light, bytes(colour));
    // The angle terms 1, 0, 0 make the light equal in all directions, so the direction set above
    // has no effect. The distance terms give 1 / (1 + k2 * d * d), and k2 = 0 means no falloff.
    GXInitLightAttn(&light, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, k2);
    GXLoadLightObjImm(&light, id);
}

void copyMtx(const ClMatrix& m, Mtx out)
{
    std::memcpy(out, m.m, sizeof(Mtx));
}

void emit(const ClSimulationRenderer::ClTubeVertex& v)
{
    // GX reads direct vertex data in a fixed order, so position, normal and texture coordinate
    // must match the descriptors set in beginState. Cap vertices get the same sideways normals as
    // the sides.
    GXPosition3f32(v.x, v.y, v.z);
    GXNormal3f32(v.x, v.y, 0.0f); // the tube's sides face out from its axis
    GXTexCoord2f32(v.u, v.v);
}

void drawTube()
{
    using R = ClSimulationRenderer;
    // The count given to GXBegin must equal the number of vertices emitted before GXEnd: 6 for
    // each cap and 14 for the strip.
    GXBegin(GX_TRIANGLEFAN, GX_VTXFMT0, R::scTubeSides);
    for (const uint8_t i : R::sBottomCapIndexArray)
    {
        emit(R::sSimVertexArray[i]);
    }
    GXEnd();
    GXBegin(GX_TRIANGLEFAN, GX_VTXFMT0, R::scTubeSides);
    for (const uint8_t i : R::sTopCapIndexArray)
    {
        emit(R::sSimVertexArray[i]);
    }
    GXEnd();
    GXBegin(GX_TRIANGLESTRIP, GX_VTXFMT0, 2 * R::scTubeSides + 2);
    for (const uint8_t i : R::sSidesIndexArray)
    {
        emit(R::sSimVertexArray[i]);
    }
    GXEnd();
}

void beginState()
{
    // With no culling, the winding of the caps and sides does not matter.
    GXSetCullMode(GX_CULL_NONE);
    // A pixel passes when its depth is at least the stored one, so this pass relies on a depth
    // range in which larger means nearer.
    GXSetZMode(true, GX_GEQUAL, true);
    // Testing depth before texturing is valid here because the alpha compare below passes
    // everything, so no pixel is rejected after its depth was written.
    GXSetZCompLoc(true);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetColorUpdate(true);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_NRM, GX_NRM_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    GXSetCurrentMtx(GX_PNMTX0);
    GXSetNumChans(1);
    // A white material leaves the channel output as pure light, which the texture stage then
    // multiplies or passes through.
    GXSetChanMatColor(GX_COLOR0A0, GXColor{255, 255, 255, 255});
    GXSetNumTevStages(1);
}

// Turns lighting and texture generation off again. Cull, depth, blend and vertex format settings
// stay as beginState left them.
void endState()
{
    GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_VTX, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetChanAmbColor(GX_COLOR0A0, GXColor{0, 0, 0, 0});
    GXSetNumTexGens(0);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
}
} // namespace

void ClSimulationRenderer::initialize()
{
    smpActiveDrawStringHeaderRoot = nullptr;
    smpFreeDrawStringHeaderRoot = nullptr;
    // Pushing from the last index down leaves entry 0 at the head of the free list. The pools are
    // rebuilt without regard to what was in use, so pointers taken before a second call no longer
    // belong to their holders.
    for (int i = scHeaderCount - 1; i >= 0; --i)
    {
        smaDrawStringHeaderPool[i] = ClDrawStringHeader();
        smaDrawStringHeaderPool[i].mpNext = smpFreeDrawStringHeaderRoot;
        smpFreeDrawStringHeaderRoot = &smaDrawStringHeaderPool[i];
    }
    smpFreeStringRoot = nullptr;
    for (int i = scStringCount - 1; i >= 0; --i)
    {
        smaStringPool[i] = ClString();
        smaStringPool[i].mpNext = smpFreeStringRoot;
        smpFreeStringRoot = &smaStringPool[i];
    }
    smpFreeStringPointEntryRoot = nullptr;
    for (int i = scPointEntryCount - 1; i >= 0; --i)
    {
        smaStringPointEntryPool[i] = ClStringPointEntry();
        smaStringPointEntryPool[i].mpNext = smpFreeStringPointEntryRoot;
        smpFreeStringPointEntryRoot = &smaStringPointEntryPool[i];
    }
    smSimulationHeadersInUseCount = 0;
    smStringsInUseCount = 0;
    smPointsInUseCount = 0;
    smDrawCamerasUsedCount = 0;
    smDrawListEntriesUsedCount = 0;
    smDrawListByTextureUsedCount = 0;
    smbTeleportalItemsQueued = false;
    smbFullLogged = false;
    smLightCount = 0;
    std::fill(std::begin(smapTextureAssetsByIndex), std::end(smapTextureAssetsByIndex), nullptr);
    for (int i = 0; i < scTubeSides; ++i)
    {
        const float a = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / scTubeSides;
        // Dividing by one less than the side count lets v reach 1 at the last vertex: 0, 0.2, 0.4,
        // 0.6, 0.8, 1. The sixth face returns to vertex 0, so v runs from 1 back to 0 across it.
        const float v = static_cast<float>(i) / (scTubeSides - 1);
        sSimVertexArray[i] = {std::cos(a), std::sin(a), 0.0f, 0.0f, v};
        // z and u both run from 0 to 1 along the tube, so a segment's length and its texture range
        // can be applied by matrices while the mesh stays unchanged.
        sSimVertexArray[i + scTubeSides] = {std::cos(a), std::sin(a), 1.0f, 1.0f, v};
        sBottomCapIndexArray[i] = static_cast<uint8_t>(i);
        sTopCapIndexArray[i] = static_cast<uint8_t>(i + scTubeSides);
        sSidesIndexArray[2 * i] = static_cast<uint8_t>(i);
        sSidesIndexArray[2 * i + 1] = static_cast<uint8_t>(i + scTubeSides);
    }
    // The strip runs 0, 6, 1, 7 and so on to 5, 11. Repeating the first pair closes the gap
    // between the last side and the first.
    sSidesIndexArray[2 * scTubeSides] = 0;
    sSidesIndexArray[2 * scTubeSides + 1] = scTubeSides;
}

void ClSimulationRenderer::reset()
{
    QzCallLog::record("ClSimulationRenderer::reset");
    // Clearing the counts is enough, since pool entries are set to defaults when they are taken.
    // Without this call, earlier items would be drawn again and the lists would fill up. Texture
    // bindings and registered strings are kept.
    smDrawCamerasUsedCount = 0;
    smDrawListEntriesUsedCount = 0;
    smDrawListByTextureUsedCount = 0;
    smbTeleportalItemsQueued = false;
    smbFullLogged = false;
}

bool ClSimulationRenderer::setTextureAsset(uint32_t index, ClTextureAsset* texture)
{
    if (index >= scTextureCount)
    {
        return false;
    }
    // The pointer is looked up at render time, so a texture may be set or replaced after its
    // strings were registered. Null makes the strands draw untextured.
    smapTextureAssetsByIndex[index] = texture;
    return true;
}

// Finds the camera's group for a texture or starts one, so that render sets up a texture once per
// group. The index is not checked against the table here; render does that. Null means the entry
// pool is used up.
ClSimulationRenderer::ClDrawListEntry* ClSimulationRenderer::textureEntry(ClCameraDrawList& list, uint32_t textureIndex)
{
    for (ClDrawListEntry* e = list.mpFirst; e != nullptr; e = e->mpNext)
    {
        if (e->mTextureIndex == textureIndex)
        {
            return e;
        }
    }
    if (smDrawListEntriesUsedCount >= scDrawListEntryCount)
    {
        return nullptr;
    }
    ClDrawListEntry* e = &smaDrawListEntryPool[smDrawListEntriesUsedCount++];
    *e = ClDrawListEntry();
    e->mTextureIndex = textureIndex;
    e->mpNext = list.mpFirst;
    list.mpFirst = e;
    return e;
}

bool ClSimulationRenderer::queueSimulation(int simulationId, const ClCamera& camera, int lightMask)
{
    const ClDrawStringHeader* h = header(simulationId);
    // A header can outlive its strings, after cuts or a failed registration, so an empty one
    // counts as success just like an unknown simulation.
    if (h == nullptr || h->mpFirstString == nullptr)
    {
        return true;
    }
    ClCameraDrawList* list = nullptr;
    for (int i = 0; i < smDrawCamerasUsedCount && list == nullptr; ++i)
    {
        // Cameras are told apart by address, so the object must stay alive and in place until its
        // lists have been rendered.
        list = smaCameraDrawLists[i].mpCamera == &camera ? &smaCameraDrawLists[i] : nullptr;
    }
    if (list == nullptr && smDrawCamerasUsedCount < scCameraCount)
    {
        list = &smaCameraDrawLists[smDrawCamerasUsedCount++];
        *list = ClCameraDrawList();
        list->mpCamera = &camera;
    }
    // A group taken here stays in the camera's list even if the item pool turns out to be full;
    // render then finds no items in it.
    ClDrawListEntry* entry = list != nullptr ? textureEntry(*list, h->mTextureIndex) : nullptr;
    if (entry == nullptr || smDrawListByTextureUsedCount >= scByTextureEntryCount)
    {
        if (!smbFullLogged)
        {
            ClDevConsole::printf(
                "ClSimulationRenderer: {yWARNING}: strand draw lists full, simulation 0x%x not drawn\n",
                unsigned(simulationId));
            smbFullLogged = true;
        }
        return false;
    }
    ClDrawListByTextureEntry* item = &smaDrawListByTextureEntryPool[smDrawListByTextureUsedCount++];
    item->mpHeader = h;
    item->mLightMask = lightMask;
    item->mpNext = entry->mpFirst;
    entry->mpFirst = item;
    if (camera.mDrawContext == ClCamera::eDrawContext0)
    {
        smbTeleportalItemsQueued = true;
    }
    return true;
}

void ClSimulationRenderer::setDynamicLightState(int lightMask)
{
    // The result is shared state that the next call overwrites, so it must be used before another
    // mask is set. Low bits win: with mask 0x16 and a positive radius on each, lights 1 and 2 are
    // taken and 4 is left out. A skipped light uses up no slot.
    smLightCount = 0;
    for (int id = 0; id < 32 && smLightCount < scMaxLights; ++id)
    {
        if (!(static_cast<uint32_t>(lightMask) & (1u << id)))
        {
            continue;
        }
        const ClEngineLight* light = ClDynamicLightManager::getEngineLight(id);
        const float r = light != nullptr ? light->mCurRadius : 0.0f;
        if (!(r > 0.0f))
        {
            continue; // no reach: no light, and no division by a zero radius
        }
        // A radius of 4 gives 1 / 16. With loadLight's formula, the light is at half strength at
        // distance 4 and fades on beyond it, so the radius is no hard edge.
        smaLights[smLightCount++] = {light->mPosition, light->mCurColor, 1.0f / (r * r)};
    }
}

// Builds the matrix that carries the unit tube onto the segment, with its z = 0 ring at p and its
// z = 1 ring at q. The ring has radius 1, so width ends up as the tube's radius. On false, out is
// left untouched.
bool ClSimulationRenderer::segmentMatrix(const ClVector3d& p, const ClVector3d& q, float width, ClMatrix& out)
{
    const ClVector3d pq = q - p;
    const float length = pq.magnitude3d();
    if (!(length > 0.0f))
    {
        return false;
    }
    const ClVector3d d = pq * (1.0f / length);
    // The cross product is square to both the segment and the z axis. For d = (1, 0, 0) it is (0,
    // -1, 0), and turning by minus 90 degrees about it brings z onto x.
    ClVector3d axis = crossProduct3d(d, ClVector3d(0.0f, 0.0f, 1.0f));
    if (axis.magnitude3d() > 0.0f)
    {
        normalize3d(axis);
    }
    else
    {
        axis = ClVector3d(1.0f, 0.0f, 0.0f); // along z either way: any level axis turns it
    }
    // Rounding can push d.z just past 1, where acos would return NaN and spoil the whole matrix.
    const float angle = std::acos(std::clamp(d.z, -1.0f, 1.0f));
    out.loadIdentity();
    // The scale has to come first, while the tube still lies along z; after the turn it would
    // stretch the tube along the wrong axes.
    out.scale(width, width, length);
    out.rotateAxis(&axis, -angle);
    out.translate(p);
    return true;
}

void ClSimulationRenderer::drawHeader(const ClDrawStringHeader& h, const ClCamera& camera)
{
    for (const ClString* string = h.mpFirstString; string != nullptr; string = string->mpNext)
    {
        if (string->mPointCount < 2)
        {
            continue;
        }
        for (const ClStringPointEntry* e = string->mpFirst; e != nullptr && e->mpNext != nullptr; e = e->mpNext)
        {
            const ClStringPointEntry* next = e->mpNext;
            ClMatrix model;
            // Coincident points skip just this segment; the rest of the string is still drawn.
            if (e->mpPoint == nullptr || next->mpPoint == nullptr ||
                !segmentMatrix(e->mpPoint->mCurrentPosition, next->mpPoint->mCurrentPosition, string->mWidth, model))
            {
                continue;
            }
            ClUcodeInterfaceWii::SetObjectTransform(&camera, &model);
            ClUcodeInterfaceWii::loadMatrices();
            Mtx normal;
            // Normals go through the same matrix as positions. They have no z part, so the length
            // scale does not tilt them away from the tube's sides.
            copyMtx(ClUcodeInterfaceWii::getDrawMatrix(), normal);
            GXLoadNrmMtxImm(normal, GX_PNMTX0);
            const float u0 = e->mTextureCoordinate;
            // Maps the mesh's u from 0..1 to the range between the two points and leaves v alone.
            // With coordinates 2 and 3.5, the first ring gets 2 and the second 2 + 1.5 = 3.5. The
            // 2x4 load uses the first two rows.
            const Mtx texture = {
                {next->mTextureCoordinate - u0, 0.0f, 0.0f, u0}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}};
            GXLoadTexMtxImm(texture, GX_TEXMTX0, GX_MTX2x4);
            drawTube();
        }
    }
}

void ClSimulationRenderer::render()
{
    QzCallLog::record("ClSimulationRenderer::render");
    const int context = ClShaderSystem::getCurrentContext();
    // The lists are not emptied here, so render can run once per draw context in a frame, and each
    // run picks out its own cameras.
    if (smDrawCamerasUsedCount == 0 || (context == ClCamera::eDrawContext0 && !smbTeleportalItemsQueued))
    {
        return;
    }
    const ClEngineLight* sun = ClDynamicLightManager::getSun();
    const ClEngineLight* ambient = ClDynamicLightManager::getAmbient();
    // The loop below changes the current camera, so the one set before is kept and put back at the
    // end.
    const ClCamera* saved = ClUcodeInterfaceWii::GetCamera();
    beginState();
    GXSetChanAmbColor(GX_COLOR0A0, bytes(ambient->mCurColor));
    for (int c = 0; c < smDrawCamerasUsedCount; ++c)
    {
        const ClCameraDrawList& list = smaCameraDrawLists[c];
        // Every context other than eDrawContext0 is folded into 1 before the comparison with the
        // current one.
        const int cameraContext = list.mpCamera->mDrawContext == ClCamera::eDrawContext0 ? 0 : 1;
        if (cameraContext != context)
        {
            continue;
        }
        ClUcodeInterfaceWii::SetCamera(list.mpCamera);
        const ClMatrix& view = list.mpCamera->mWorldToViewFlippedMatrix;
        for (const ClDrawListEntry* entry = list.mpFirst; entry != nullptr; entry = entry->mpNext)
        {
            ClTextureAsset* texture =
                entry->mTextureIndex < scTextureCount ? smapTextureAssetsByIndex[entry->mTextureIndex] : nullptr;
            if (texture != nullptr)
            {
                texture->beginDraw();
                GXSetNumTexGens(1);
                GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_TEXMTX0);
                GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
                GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
            }
            else
            {
                // The previous group may have left texture generation on, so the untextured case
                // has to switch it off explicitly.
                GXSetNumTexGens(0);
                GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
                GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
            }
            for (const ClDrawListByTextureEntry* item = entry->mpFirst; item != nullptr; item = item->mpNext)
            {
                // Set again for each item, because simulations that share a texture can have
                // different light masks.
                setDynamicLightState(item->mLightMask);
                // The sun's mPosition serves as the direction its light travels, so it is negated
                // to point at the sun. The 3x3 transform turns it without moving it, and the great
                // distance makes the light practically parallel. Any falloff over that distance
                // would leave it black, hence the 0 below.
                const ClVector3d toSun = view.transform3x3(sun->mPosition * -1.0f) * scFarLight;
                loadLight(GX_LIGHT0, toSun, sun->mCurColor, 0.0f);
                uint32_t lights = GX_LIGHT0;
                for (int i = 0; i < smLightCount; ++i)
                {
                    // GX light ids are single bits that combine into a mask. The sun holds bit 0,
                    // so two pool lights take 2 and 4 and the mask becomes 7.
                    const uint32_t id = GX_LIGHT0 << (i + 1);
                    loadLight(id, view.transform4x3(smaLights[i].mPosition), smaLights[i].mColour,
                              smaLights[i].mAttenuation);
                    lights |= id;
                }
                // GX_AF_SPOT makes the hardware apply the attenuation terms from loadLight;
                // without it the pool lights would not fade with distance.
                GXSetChanCtrl(GX_COLOR0A0, true, GX_SRC_REG, GX_SRC_REG, lights, GX_DF_CLAMP, GX_AF_SPOT);
                drawHeader(*item->mpHeader, *list.mpCamera);
            }
        }
    }
    endState();
    ClUcodeInterfaceWii::SetCamera(saved);
}

ClSimulationRenderer::ClDrawStringHeader* ClSimulationRenderer::header(int simulationId)
{
    for (ClDrawStringHeader* h = smpActiveDrawStringHeaderRoot; h != nullptr; h = h->mpNext)
    {
        if (h->mSimulationId == simulationId)
        {
            return h;
        }
    }
    return nullptr;
}

const ClSimulationRenderer::ClDrawStringHeader* ClSimulationRenderer::findHeader(int simulationId)
{
    return header(simulationId);
}

ClSimulationRenderer::ClStringPointEntry* ClSimulationRenderer::getStringPointEntry()
{
    ClStringPointEntry* entry = smpFreeStringPointEntryRoot;
    if (entry == nullptr)
    {
        return nullptr;
    }
    // The next link must be read before the entry is set to defaults. That reset also detaches the
    // entry; otherwise a string ending in it would run on into the free list.
    smpFreeStringPointEntryRoot = entry->mpNext;
    *entry = ClStringPointEntry();
    ++smPointsInUseCount;
    return entry;
}

// Overwrites the entry's link, so the caller must have unlinked it or saved its successor. Freeing
// an entry twice would tie the free list into a loop and upset the count.
void ClSimulationRenderer::freeStringPointEntry(ClStringPointEntry* entry)
{
    if (entry == nullptr)
    {
        return;
    }
    entry->mpPoint = nullptr;
    entry->mpNext = smpFreeStringPointEntryRoot;
    smpFreeStringPointEntryRoot = entry;
    --smPointsInUseCount;
}

void ClSimulationRenderer::freeEntries(ClStringPointEntry* first)
{
    while (first != nullptr)
    {
        ClStringPointEntry* next = first->mpNext;
        freeStringPointEntry(first);
        first = next;
    }
}

// The string comes back on no header's list and without points; the caller links and fills it.
ClSimulationRenderer::ClString* ClSimulationRenderer::takeString(float width)
{
    ClString* string = smpFreeStringRoot;
    if (string == nullptr)
    {
        ClDevConsole::printf("ClSimulationRenderer: {yWARNING}: all %d strings in use, string dropped\n",
                             scStringCount);
        return nullptr;
    }
    smpFreeStringRoot = string->mpNext;
    *string = ClString();
    string->mWidth = width;
    ++smStringsInUseCount;
    return string;
}

// Expects a string already taken off its header's list, because its link is reused for the free
// list.
void ClSimulationRenderer::freeString(ClString* string)
{
    freeEntries(string->mpFirst);
    string->mpFirst = nullptr;
    string->mPointCount = 0;
    string->mpNext = smpFreeStringRoot;
    smpFreeStringRoot = string;
    --smStringsInUseCount;
}

void ClSimulationRenderer::removeString(ClDrawStringHeader* h, ClString* string)
{
    // Walking the links instead of the strings lets the first string be removed like any other. A
    // string that is not on this header's list is left alone.
    for (ClString** link = &h->mpFirstString; *link != nullptr; link = &(*link)->mpNext)
    {
        if (*link == string)
        {
            *link = string->mpNext;
            freeString(string);
            return;
        }
    }
}

bool ClSimulationRenderer::addDrawString(const ClSDFDrawString* record, const QzBE<int32_t>* pointIds,
                                         const ClSimulationBase* simulation)
{
    if (record == nullptr || simulation == nullptr)
    {
        return false;
    }
    ClDrawStringHeader* h = header(simulation->mSimulationID);
    if (h == nullptr)
    {
        h = smpFreeDrawStringHeaderRoot;
        if (h == nullptr)
        {
            ClDevConsole::printf("ClSimulationRenderer: {yWARNING}: all %d simulation headers in use, string dropped\n",
                                 scHeaderCount);
            return false;
        }
        smpFreeDrawStringHeaderRoot = h->mpNext;
        *h = ClDrawStringHeader();
        h->mSimulationId = simulation->mSimulationID;
        // The first record of a simulation fixes the header's texture, repeat and width. Later
        // records add strings under those values, with their own width on the string itself.
        h->mTextureIndex = record->mTextureIndex.get();
        h->mTextureRepeat = record->mTextureRepeat.get();
        h->mWidth = record->mWidth.get();
        if (h->mTextureIndex >= scTextureCount)
        {
            ClDevConsole::printf("ClSimulationRenderer: {yWARNING}: texture index %u past the %d textures, strands "
                                 "drawn untextured\n",
                                 unsigned(h->mTextureIndex), scTextureCount);
        }
        h->mpNext = smpActiveDrawStringHeaderRoot;
        smpActiveDrawStringHeaderRoot = h;
        ++smSimulationHeadersInUseCount;
    }
    ClString* string = takeString(record->mWidth.get());
    if (string == nullptr)
    {
        return false;
    }
    // Linked before its points are known, so a string whose ids all fail remains with no points
    // and the call still returns true. drawHeader passes over it.
    string->mpNext = h->mpFirstString;
    h->mpFirstString = string;
    ClStringPointEntry* last = nullptr;
    const int count = record->mPointCount.get();
    for (int i = 0; i < count; ++i)
    {
        ClControlPoint* point = simulation->getControlPointByInitializationId(pointIds[i].get());
        if (point == nullptr)
        {
            // The neighbours of a left-out point are joined directly: ids for A, a missing point
            // and C give one segment from A to C.
            continue;
        }
        ClStringPointEntry* entry = getStringPointEntry();
        if (entry == nullptr)
        {
            ClDevConsole::printf("ClSimulationRenderer: {yWARNING}: all %d string points in use, string cut short\n",
                                 scPointEntryCount);
            break;
        }
        entry->mpPoint = point;
        if (last != nullptr)
        {
            const ClVector3d step = point->mCurrentPosition - last->mpPoint->mCurrentPosition;
            // Measured along the strand as it lies at registration. With a repeat of 0.5 and
            // points 4 apart, the coordinates are 0, 2, 4. They are not updated later, so the
            // pattern stretches with the strand.
            entry->mTextureCoordinate = last->mTextureCoordinate + h->mTextureRepeat * step.magnitude3d();
            last->mpNext = entry;
        }
        else
        {
            string->mpFirst = entry;
        }
        last = entry;
        ++string->mPointCount;
    }
    return true;
}

bool ClSimulationRenderer::splitDrawString(int simulationId, int, const ClControlPoint* a, bool aDropped,
                                           const ClControlPoint* b, bool bDropped, ClControlPoint* n1,
                                           ClControlPoint* n2, float t)
{
    ClDrawStringHeader* h = header(simulationId);
    if (h == nullptr || a == nullptr || b == nullptr)
    {
        return false;
    }
    for (ClString* string = h->mpFirstString; string != nullptr; string = string->mpNext)
    {
        ClStringPointEntry* previous = nullptr;
        // k is the position of e counted from 1. Cutting five points between the second and third
        // gives k = 2 and after = 3; with both new points, the halves end up with 3 and 4 points.
        int k = 1;
        for (ClStringPointEntry* e = string->mpFirst; e != nullptr; previous = e, e = e->mpNext, ++k)
        {
            ClStringPointEntry* f = e->mpNext;
            // a is matched by id but b by address, and b must directly follow a in the string's
            // order. The first matching segment is the one cut.
            if (f == nullptr || e->mpPoint == nullptr || e->mpPoint->mId != a->mId || f->mpPoint != b)
            {
                continue;
            }
            // t counts from a: coordinates 2 and 4 with t = 0.25 give 2.5. Both new ends get this
            // value, so the pattern still meets at the cut.
            const float v = e->mTextureCoordinate + t * (f->mTextureCoordinate - e->mTextureCoordinate);
            // Has to be worked out before A's side changes mPointCount below.
            const int after = string->mPointCount - k;
            e->mpNext = nullptr;
            // A's side.
            if (aDropped)
            {
                freeStringPointEntry(e);
                if (previous != nullptr)
                {
                    previous->mpNext = nullptr;
                    string->mPointCount = k - 1;
                }
                else
                {
                    // e is already back in the pool, so the string must let go of it before
                    // removeString frees its points, or it would be freed twice.
                    string->mpFirst = nullptr;
                    removeString(h, string);
                }
            }
            else
            {
                string->mPointCount = k;
                // If no point entry is left, the string simply ends at a, and the split still
                // succeeds.
                ClStringPointEntry* end = n1 != nullptr ? getStringPointEntry() : nullptr;
                if (end != nullptr)
                {
                    end->mpPoint = n1;
                    end->mTextureCoordinate = v;
                    e->mpNext = end;
                    string->mPointCount = k + 1;
                }
            }
            // B's side.
            if (bDropped)
            {
                freeEntries(f);
                return true;
            }
            // If A's side was removed completely, this may hand back that very string, so the old
            // pointer must not be used from here on.
            ClString* piece = takeString(h->mWidth);
            if (piece == nullptr)
            {
                // With no string to carry them, the points from b onward go back to the pool, and
                // the cut still counts as done.
                freeEntries(f);
                return true;
            }
            piece->mPointCount = after;
            piece->mpFirst = f;
            ClStringPointEntry* start = n2 != nullptr ? getStringPointEntry() : nullptr;
            if (start != nullptr)
            {
                start->mpPoint = n2;
                start->mTextureCoordinate = v;
                start->mpNext = f;
                piece->mpFirst = start;
                ++piece->mPointCount;
            }
            piece->mpNext = h->mpFirstString;
            h->mpFirstString = piece;
            return true;
        }
    }
    return false;
}

void ClSimulationRenderer::freeSimulation(int simulationId)
{
    for (ClDrawStringHeader** link = &smpActiveDrawStringHeaderRoot; *link != nullptr; link = &(*link)->mpNext)
    {
        ClDrawStringHeader* h = *link;
        if (h->mSimulationId != simulationId)
        {
            continue;
        }
        // Strings and their points must go back first; once the header is reused, nothing would
        // lead to them.
        while (h->mpFirstString != nullptr)
        {
            removeString(h, h->mpFirstString);
        }
        *link = h->mpNext;
        // Unlinking comes before this point because h's link is about to be reused for the free
        // list. An id has at most one active header, so the search can stop here.
        h->mSimulationId = -1;
        h->mpNext = smpFreeDrawStringHeaderRoot;
        smpFreeDrawStringHeaderRoot = h;
        --smSimulationHeadersInUseCount;
        return;
    }
}

void ClSimulationRenderer::freeSimulationSubObject(int simulationId, int subObjectId)
{
    ClDrawStringHeader* h = header(simulationId);
    if (h == nullptr)
    {
        return;
    }
    ClString* string = h->mpFirstString;
    while (string != nullptr)
    {
        // Saved first, because removing the string points its link into the free list. The header
        // stays active even when its last string goes; freeSimulation is what releases it.
        ClString* next = string->mpNext;
        if (string->mSubObjectId == subObjectId)
        {
            removeString(h, string);
        }
        string = next;
    }
}
