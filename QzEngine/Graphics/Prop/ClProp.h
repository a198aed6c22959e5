#pragma once
#include <cstdint>

#include "QzEngine/Graphics/Shader/ClShaderInstance.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/QzBEMath.h"

class ClImageSpans;
class ClImageView;
class ClPropInstance;
struct ClImageWii;
struct ClShaderPassItem;
struct ClWorldCollisionData;

// A shader instance of a prop with its one pass right behind it.
struct ClPassInstance
{
    ClShaderInstance mInstance;
    ClShaderPass mPass;
};
static_assert(sizeof(ClPassInstance) == 68);

// A prop binary (version 3): a small rigid model used in place. Its offsets
// count from its first byte; the fix-up checks every one against the image
// first, then turns them into addresses, registers its passes and marks the
// binary fixed, so a second fix-up changes nothing.
struct ClProp
{
    static constexpr uint16_t scVersion = 3;
    static constexpr uint16_t scShadowPhase = 8320;
    // What one shadow volume may hold, and translucent passes in a frame.
    static constexpr int scMaxShadowFaces = 1024;
    static constexpr int scMaxShadowVertices = 3072;
    static constexpr int scMaxShadowEdges = 3072;
    static constexpr int scMaxDeferredPasses = 64;

    struct ClObject
    {
        QzBEMatrix mMatrix; // the object within the prop (props of several objects)
        QzBE<int32_t> mNumShaderInstances;
        QzBE<int32_t> mBoneIndex; // the skeleton bone an animated prop rides it on; negative for none
        QzBEVector3d mMinimum;
        QzBEVector3d mMaximum;
        QzBEAddr<ClWorldCollisionData> mpCollisionData;
        QzBEAddr<QzBEAddr<ClPassInstance>> mppShaderInstances;

        void getExtentInfo(ClVector3d& centre, ClVector3d& halfExtents, float& radius) const;
    };
    static_assert(sizeof(ClObject) == 112);

    // The work buffers of one shadow volume: which faces look away from the
    // light, each vertex and its twin pushed away from the light, and the
    // indices of the sides or the caps.
    struct ClShadowBuffers
    {
        uint8_t maFaceFlags[scMaxShadowFaces];
        ClVector3d maProjVerts[2 * scMaxShadowVertices];
        uint16_t maIndices[6 * scMaxShadowEdges];
    };

    // The silhouette mesh of a "PROP SHADOW" pass (checked at load against
    // the buffers' sizes and its own counts).
    struct ClShadow
    {
        QzBE<int32_t> mNumVertices;
        QzBE<int32_t> mNumFaces;
        QzBE<int32_t> mNumEdges;
        QzBEAddr<QzBE<float>> mpVertices;    // three floats each
        QzBEAddr<QzBE<float>> mpFaceNormals; // three floats each
        QzBEAddr<QzBE<uint16_t>> mpFaces;    // three vertex indices each
        QzBEAddr<QzBE<uint16_t>> mpEdges;    // vertex 0, vertex 1, face 0, face 1

        void correctOffsets(unsigned int base);
        // Face flags and the vertex pairs for a light direction in object space.
        void extrude(const ClVector3d& light, ClShadowBuffers& out) const;
        // The silhouette as a strip of degenerate-joined quads; the index count.
        int buildSides(ClShadowBuffers& out) const;
        // Every face, at its far twin when it looks away; the index count.
        int buildCaps(ClShadowBuffers& out) const;
    };
    static_assert(sizeof(ClShadow) == 28);

    QzBE<uint32_t> mUnused0;
    QzBE<uint16_t> mVersion;
    QzBE<uint16_t> mFixed;
    QzBE<uint16_t> mNumObjects;
    QzBE<uint16_t> mNumTextures;
    QzBEVector3d mMinimum;
    QzBEVector3d mMaximum;
    QzBE<float> mRadius;
    QzBEAddr<QzBEAddr<ClObject>> mppObjects;
    QzBEAddr<QzBEAddr<ClImageWii>> mppTextures;

    // Checks the binary at the start of `image` (its bytes), then fixes it up
    // in place. A binary of another version, or one whose offsets, counts or
    // shadow meshes break its bounds or share a record, is refused with a log
    // line and left as it was. `spans` is scratch for the overlap check.
    bool initialize(const ClImageView& image, ClImageSpans& spans);
    // The fix-up of a checked binary; `base` is its own address.
    void correctPointers(unsigned int base);

    void getExtentInfo(ClVector3d& centre, ClVector3d& halfExtents, float& radius) const;
    ClObject* getSubObject(int index) const;
    // The object whose pass instances hold `pass`; -1 for none.
    int objectOfPass(const ClShaderPass* pass) const;

    // Queues every pass of every object for `instance`; `matrices` (one per
    // object) or, when null, the instance's own matrix places each object.
    void draw(int flags, ClPropInstance* instance, int lightMask, const ClMatrix* matrices) const;

    // Render-queue hooks.
    static void prePhaseProp();
    static void prePhasePropVertLight();
    static void prePhasePropSpecular();
    static void prePhasePropOcclusion();
    static void prePhasePropShadow();
    static void renderDeferredPasses();
    static int RenderPropCB(ClShaderPassItem* item);
    static int RenderPropSpecularCB(ClShaderPassItem* item);
    static int RenderPropDynLightCB(ClShaderPassItem* item);
    static int RenderPropSelfIllumCB(ClShaderPassItem* item);
    static int RenderPropVertLightCB(ClShaderPassItem* item);
    static int RenderPropShadowCB(ClShaderPassItem* item);

    static int getNumDeferredPasses();
    // Vertex-lit passes: of the first eight lights of the instance's mask, the
    // first two that reach it, as lights 2 and 3 in object space; how many.
    static int loadDynamicLights(const ClPropInstance& prop, const ClMatrix& inverse);
    static ClShadowBuffers& getShadowBuffers();
    static const ClMatrix& getRotateSunAroundCharacter();
};
static_assert(sizeof(ClProp) == 56);
