/*
 * Turns a prop binary, loaded as one block whose first bytes are the ClProp itself, into a
 * structure that can be drawn in place. ClProp::initialize first has ClPropCheck walk the tables,
 * objects, passes, shadows and textures by offset, and starts the fix-up only after the whole walk
 * has passed. It then changes offsets to addresses, prepares the textures and registers the
 * shaders; the last two follow the addresses made by the first. A block with mFixed already set is
 * checked again but otherwise left alone.
 */
#include <cmath>

#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/Shader/ClRenderFuncWii.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClImageCheck.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"

namespace
{
// Filled by the first ClProp::initialize call and shared by all props; the flag below keeps it
// from being built again.
ClMatrix sRotateSunAroundCharacter;
bool sbRotateSunBuilt = false;

// Every record the fix-up rewrites is written; what it only reads (texels,
// display lists, triangles, meshes) is read. No written record may meet another.
class ClPropCheck
{
public:
    // A fixed-up binary holds console addresses where a file holds offsets; it
    // is checked the same way, through its offsets.
    ClPropCheck(const ClImageView& image, ClImageSpans& spans, bool fixed)
        : mCheck(image, &spans, fixed ? image.address() : 0), mImage(mCheck.view()), mBase(image.address()),
          mbFixed(fixed)
    {
    }

    // An image is prepared once, however many references name it: its record
    // and texture objects are written then. A fixed-up binary holds images
    // prepared in place; a file holds none.
    bool image(uint32_t offset)
    {
        const ClImageWii* record = mImage.at<ClImageWii>(offset);
        if (!record || !record->checkMagic() || !record->checkVersion())
        {
            return mImage.fail("texture at 0x%x is not an image record", offset);
        }
        const uint32_t prepared = record->mInitialized.get();
        if (mbFixed)
        {
            // A prepared record holds its own address: with the block at 0x80001000, a record at
            // offset 0x400 must hold 0x80001400.
            if (prepared != mBase + offset)
            {
                return mImage.fail("texture at 0x%x is not prepared in place", offset);
            }
            return mCheck.claimShared(offset, sizeof(ClImageWii));
        }
        if (prepared != 0 || !record->checkData(mImage.size() - offset))
        {
            return mImage.fail("texture at 0x%x is not an image record", offset);
        }
        // mpTexObj counts from the record, not from the block. The claims are shared ones because
        // the texture table and several passes may name the same record.
        const uint32_t objects = offset + record->mpTexObj.raw();
        return mCheck.claimShared(offset, sizeof(ClImageWii)) &&
               mCheck.claimShared(objects, record->mFrameCount.get() * uint32_t(sizeof(GXTexObj)));
    }

    bool shadow(uint32_t offset)
    {
        if (!mCheck.written(offset, 1, sizeof(ClProp::ClShadow), "shadow record"))
        {
            return false;
        }
        const ClProp::ClShadow& s = *mImage.at<ClProp::ClShadow>(offset);
        const int vertices = s.mNumVertices;
        const int faces = s.mNumFaces;
        const int edges = s.mNumEdges;
        // ClShadow::extrude, buildSides and buildCaps fill their buffers by these counts without a
        // test of their own, so they rely on the limits checked here.
        if (vertices < 0 || faces < 0 || edges < 0 || vertices > ClProp::scMaxShadowVertices ||
            faces > ClProp::scMaxShadowFaces || edges > ClProp::scMaxShadowEdges)
        {
            return mImage.fail("shadow at 0x%x has %d vertices, %d faces, %d edges (at most %d, %d, %d)", offset,
                               vertices, faces, edges, ClProp::scMaxShadowVertices, ClProp::scMaxShadowFaces,
                               ClProp::scMaxShadowEdges);
        }
        // The sizes are three floats per vertex or normal, three 16-bit indices per face, and two
        // vertices plus two faces at 16 bits each per edge. The ranges must pass before the loops
        // below may read them.
        if (!mCheck.read(mCheck.offset(s.mpVertices.raw()), uint32_t(vertices), 12, "shadow vertices") ||
            !mCheck.read(mCheck.offset(s.mpFaceNormals.raw()), uint32_t(faces), 12, "shadow normals") ||
            !mCheck.read(mCheck.offset(s.mpFaces.raw()), uint32_t(faces), 6, "shadow faces") ||
            !mCheck.read(mCheck.offset(s.mpEdges.raw()), uint32_t(edges), 8, "shadow edges"))
        {
            return false;
        }
        const QzBE<uint16_t>* face =
            reinterpret_cast<const QzBE<uint16_t>*>(mImage.base() + mCheck.offset(s.mpFaces.raw()));
        for (int i = 0; i < 3 * faces; ++i)
        {
            // The indices are unsigned, so only the upper bound needs a test; entry 7 belongs to
            // face 7 / 3 = 2.
            if (face[i] >= vertices)
            {
                return mImage.fail("shadow face %d names vertex %u of %d", i / 3, face[i].get(), vertices);
            }
        }
        const QzBE<uint16_t>* edge =
            reinterpret_cast<const QzBE<uint16_t>*>(mImage.base() + mCheck.offset(s.mpEdges.raw()));
        for (int i = 0; i < edges; ++i)
        {
            if (edge[4 * i] >= vertices || edge[4 * i + 1] >= vertices || edge[4 * i + 2] >= faces ||
                edge[4 * i + 3] >= faces)
            {
                return mImage.fail("shadow edge %d names a vertex or face the mesh lacks", i);
            }
        }
        return true;
    }

    bool pass(uint32_t offset)
    {
        if (!mCheck.written(offset, 1, sizeof(ClPassInstance), "shader instance"))
        {
            return false;
        }
        const ClPassInstance& p = *mImage.at<ClPassInstance>(offset);
        const int passes = p.mInstance.mNumPasses;
        // The pass is later reached as the mPass member rather than through mpPasses, so the
        // pointer must name exactly that place.
        if (passes != 1 || mCheck.offset(p.mInstance.mpPasses.raw()) != offset + sizeof(ClShaderInstance))
        {
            return mImage.fail("shader instance at 0x%x does not hold its one pass behind it", offset);
        }
        const ClShaderPass& pass = p.mPass;
        // In a file the texture field is an offset, after the fix-up an address; 0 means the pass
        // has no texture.
        const uint32_t texture =
            mbFixed ? mCheck.offset(pass.mTexture.tex0.raw()) : uint32_t(pass.mTexture.mIndex.get());
        if ((texture && !image(texture)) ||
            (mCheck.offset(pass.mpExtraData.raw()) &&
             !mCheck.read(mCheck.offset(pass.mpExtraData.raw()), pass.mExtraDataSize, 1, "extra data")))
        {
            return false;
        }
        // The render function decides how the render data is read, the phase how
        // it is fixed up: they must agree on whether it is a shadow mesh.
        // Registration renumbers the phase and turns the function id into a callback.
        const bool shadowRender = (mbFixed ? ClShaderCallbacks::render(pass.mFnRender)
                                           : ClRenderFuncWii::lookup(pass.mFnRender)) == &ClProp::RenderPropShadowCB;
        // Once registered, the phase number can no longer be compared with scShadowPhase, so a
        // fixed-up pass is judged by its callback alone. In a file a disagreement is refused,
        // since correctPointers would otherwise shift display list bytes as if they were the
        // offsets of a ClShadow.
        const bool shadowPhase = mbFixed ? shadowRender : pass.mPhaseId == ClProp::scShadowPhase;
        if (shadowPhase != shadowRender)
        {
            return mImage.fail("shader instance at 0x%x pairs phase %u with render function 0x%x", offset,
                               unsigned(pass.mPhaseId.get()), unsigned(pass.mFnRender.get()));
        }
        if (shadowPhase)
        {
            return mCheck.offset(pass.mpRenderData.raw()) == 0 || shadow(mCheck.offset(pass.mpRenderData.raw()));
        }
        return mCheck.offset(pass.mpRenderData.raw()) == 0 ||
               mCheck.read(mCheck.offset(pass.mpRenderData.raw()), pass.mRenderDataSize, 1, "display list");
    }

    bool object(uint32_t offset)
    {
        if (!mCheck.written(offset, 1, sizeof(ClProp::ClObject), "object"))
        {
            return false;
        }
        const ClProp::ClObject& o = *mImage.at<ClProp::ClObject>(offset);
        // Collision data are optional. The record counts as written because correctPointers
        // changes it, while its triangles are only read.
        if (const uint32_t collision = mCheck.offset(o.mpCollisionData.raw()))
        {
            if (!mCheck.written(collision, 1, sizeof(ClWorldCollisionData), "collision data"))
            {
                return false;
            }
            const ClWorldCollisionData& data = *mImage.at<ClWorldCollisionData>(collision);
            const int triangles = data.mCollisionTriangleCount;
            if (triangles < 0 || (triangles > 0 && !mCheck.offset(data.mpCollisionTriangle.raw())) ||
                (triangles > 0 && !mCheck.read(mCheck.offset(data.mpCollisionTriangle.raw()), uint32_t(triangles),
                                               sizeof(ClCollisionTriangle), "triangles")))
            {
                return mImage.fail("collision data at 0x%x has a bad triangle list", collision);
            }
        }
        const int count = o.mNumShaderInstances;
        // The table is claimed as written since each 4-byte entry gets relocated; a count of 0
        // skips the test, so the table offset is then not looked at.
        if (count < 0 || (count > 0 && !mCheck.written(mCheck.offset(o.mppShaderInstances.raw()), uint32_t(count), 4,
                                                       "instance table")))
        {
            return mImage.fail("object at 0x%x has a bad shader instance table (%d)", offset, count);
        }
        const QzBE<uint32_t>* table =
            reinterpret_cast<const QzBE<uint32_t>*>(mImage.base() + mCheck.offset(o.mppShaderInstances.raw()));
        for (int i = 0; i < count; ++i)
        {
            if (!pass(mCheck.offset(table[i])))
            {
                return false;
            }
        }
        return true;
    }

    bool prop()
    {
        const ClProp* header = mImage.at<ClProp>(0);
        if (!header)
        {
            return mImage.fail("%u bytes are too short for a prop binary", mImage.size());
        }
        // The header is claimed too, so that no table or record can lie over the counts and flags
        // that steer the fix-up.
        if (!mCheck.claimWritten(0, sizeof(ClProp)))
        {
            return false;
        }
        const uint32_t objects = header->mNumObjects;
        const uint32_t textures = header->mNumTextures;
        if ((objects && !mCheck.written(mCheck.offset(header->mppObjects.raw()), objects, 4, "object table")) ||
            (textures && !mCheck.written(mCheck.offset(header->mppTextures.raw()), textures, 4, "texture table")))
        {
            return false;
        }
        const QzBE<uint32_t>* objectTable =
            reinterpret_cast<const QzBE<uint32_t>*>(mImage.base() + mCheck.offset(header->mppObjects.raw()));
        for (uint32_t i = 0; i < objects; ++i)
        {
            if (!object(mCheck.offset(objectTable[i])))
            {
                return false;
            }
        }
        const QzBE<uint32_t>* textureTable =
            reinterpret_cast<const QzBE<uint32_t>*>(mImage.base() + mCheck.offset(header->mppTextures.raw()));
        for (uint32_t i = 0; i < textures; ++i)
        {
            if (!image(mCheck.offset(textureTable[i])))
            {
                return false;
            }
        }
        // Overlaps can be judged only after every claim has been made, so this comes last.
        return mCheck.apart("records overlap at 0x%x");
    }

private:
    ClImageCheck mCheck;
    const ClImageView& mImage;
    const uint32_t mBase;
    const bool mbFixed;
};

// An image at an address of the checked binary: prepared once.
void initializeImage(ClImageWii* image, const ClImageView& view)
{
    // The image gets the bytes from its own start to the end of the block as its limit; a null
    // pointer or one outside the block is passed over.
    uint32_t offset = 0;
    if (image && view.offsetOf(image, offset))
    {
        image->initialize(view.size() - offset);
    }
}
} // namespace

const ClMatrix& ClProp::getRotateSunAroundCharacter()
{
    return sRotateSunAroundCharacter;
}

// Must run once per shadow, as a second call would add the base again; the mFixed test in
// correctPointers and the ban on overlapping written records see to that.
void ClProp::ClShadow::correctOffsets(unsigned int base)
{
    mpVertices.relocate(base);
    mpFaceNormals.relocate(base);
    mpFaces.relocate(base);
    mpEdges.relocate(base);
}

bool ClProp::initialize(const ClImageView& image, ClImageSpans& spans)
{
    if (!sbRotateSunBuilt)
    {
        sRotateSunAroundCharacter.loadIdentity();
        // 2.6179938 radians are 150 degrees.
        sRotateSunAroundCharacter.rotateZ(2.6179938f);
        sbRotateSunBuilt = true;
    }
    // The size is tested before mVersion is read, because the version lies inside the header that
    // may be cut short.
    if (image.size() < sizeof(ClProp))
    {
        return image.fail("%u bytes are too short for a prop binary", image.size());
    }
    // A binary of another version has fields we cannot know: it is not relocated.
    if (mVersion != scVersion)
    {
        ClDevConsole::printf("*** {rInvalid prop file version (got %d, expected %d)} ***\n", int(mVersion.get()),
                             int(scVersion));
        return image.fail("prop binary version %d refused", int(mVersion.get()));
    }
    // A second fix-up changes nothing, but what claims to be fixed up is checked too.
    ClPropCheck check(image, spans, mFixed != 0);
    if (!check.prop())
    {
        return false;
    }
    // The check required every texture to be prepared in place, so nothing is left to do, and the
    // shaders are not registered a second time.
    if (mFixed != 0)
    {
        return true;
    }
    // This must come before RegisterShader, which renumbers the phases that correctPointers
    // compares with scShadowPhase.
    correctPointers(image.address());
    // Images after the fix-up: each is prepared once, from its own bytes.
    for (int i = 0; i < mNumTextures; ++i)
    {
        initializeImage(mppTextures.get()[i].get(), image);
    }
    for (int o = 0; o < mNumObjects; ++o)
    {
        const ClObject* object = getSubObject(o);
        for (int i = 0; i < object->mNumShaderInstances; ++i)
        {
            // A pass without a texture gives null, which initializeImage skips; a pass may also
            // name an image the texture table lacks, so both are walked.
            initializeImage(object->mppShaderInstances.get()[i].get()->mPass.mTexture.tex0.get(), image);
        }
    }
    for (int o = 0; o < mNumObjects; ++o)
    {
        const ClObject* object = getSubObject(o);
        for (int i = 0; i < object->mNumShaderInstances; ++i)
        {
            ClShaderSystem::RegisterShader(&object->mppShaderInstances.get()[i].get()->mInstance, nullptr);
        }
    }
    return true;
}

void ClProp::correctPointers(unsigned int base)
{
    if (mFixed != 0)
    {
        return;
    }
    // Each table pointer is changed before its entries are read, and each entry before the record
    // behind it, since get needs an address to follow.
    mppObjects.relocate(base);
    for (int i = 0; i < mNumObjects; ++i)
    {
        mppObjects.get()[i].relocate(base);
    }
    mppTextures.relocate(base);
    for (int i = 0; i < mNumTextures; ++i)
    {
        mppTextures.get()[i].relocate(base);
    }
    for (int o = 0; o < mNumObjects; ++o)
    {
        ClObject* object = mppObjects.get()[o].get();
        object->mpCollisionData.relocate(base);
        if (ClWorldCollisionData* collision = object->mpCollisionData.get())
        {
            collision->correctPointers(base);
        }
        object->mppShaderInstances.relocate(base);
        for (int i = 0; i < object->mNumShaderInstances; ++i)
        {
            QzBEAddr<ClPassInstance>& entry = object->mppShaderInstances.get()[i];
            entry.relocate(base);
            ClPassInstance* instance = entry.get();
            instance->mInstance.mpPasses.relocate(base);
            ClShaderPass& pass = instance->mPass;
            pass.mpInst.set(&instance->mInstance);
            // The offset is read before tex0 is set, and 0 stays 0 for no texture: with base
            // 0x80001000, 0x400 becomes 0x80001400.
            const uint32_t texture = uint32_t(pass.mTexture.mIndex.get());
            pass.mTexture.tex0.setRaw(texture ? texture + base : 0);
            pass.mpRenderData.relocate(base);
            pass.mpExtraData.relocate(base);
            if (pass.mPhaseId == scShadowPhase)
            {
                if (ClShadow* shadow = reinterpret_cast<ClShadow*>(pass.mpRenderData.get()))
                {
                    shadow->correctOffsets(base);
                }
                // Shadow volumes get no texture operations; other passes get the single texture
                // pair, whose pre-operation drawDirect also runs.
                pass.mFnPrePass = 0;
                pass.mFnPostPass = 0;
            }
            else
            {
                pass.mFnPrePass = ClShaderCallbacks::add(ClShaderConfigWii::SetSingleTexturePreOp);
                pass.mFnPostPass = ClShaderCallbacks::add(ClShaderConfigWii::SetSingleTexturePostOp);
            }
        }
    }
    // Set last and tested on entry, so a second call leaves the addresses alone.
    mFixed = 1;
}

// Takes the radius stored in the file. On one axis, a minimum of -2 and a maximum of 6 give centre
// 2 and half extent 4.
void ClProp::getExtentInfo(ClVector3d& centre, ClVector3d& halfExtents, float& radius) const
{
    const ClVector3d lo = mMinimum.get();
    const ClVector3d hi = mMaximum.get();
    centre = (hi + lo) * 0.5f;
    halfExtents = (hi - lo) * 0.5f;
    radius = mRadius;
}

// An object has its radius computed: half extents of 2, 3 and 6 give 7, the distance from centre
// to corner.
void ClProp::ClObject::getExtentInfo(ClVector3d& centre, ClVector3d& halfExtents, float& radius) const
{
    const ClVector3d lo = mMinimum.get();
    const ClVector3d hi = mMaximum.get();
    centre = (hi + lo) * 0.5f;
    halfExtents = (hi - lo) * 0.5f;
    radius = halfExtents.magnitude3d();
}

// Gives null for an index out of range, so only loops bounded by mNumObjects may use the result
// untested.
ClProp::ClObject* ClProp::getSubObject(int index) const
{
    return index >= 0 && index < mNumObjects ? mppObjects.get()[index].get() : nullptr;
}
