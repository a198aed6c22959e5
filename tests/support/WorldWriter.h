#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/ImageBytes.h"

// Writes world files ("WIIW" version 2, and the "ZLIB" form): a static part
// with the header, sectors and their draw and collision trees, portals,
// instances, definitions, dummies, options and the texture pool, then the
// streamed chunks, each at a page of its own. Every offset is a file offset;
// `WorldLayout` tells a test where each record went.

using WorldMatrix = std::array<float, 16>;
WorldMatrix worldIdentity();
WorldMatrix worldTranslation(float x, float y, float z);

struct WorldNodeDesc
{
    uint32_t mId = 0; // sector index in the upper 16 bits
    int mParent = -1; // index of the parent in the sector's node list; -1 for the root (node 0)
    std::array<float, 3> maMin = {-100.0f, -100.0f, -100.0f};
    std::array<float, 3> maMax = {100.0f, 100.0f, 100.0f};
    int mGeometrySlots = 0;
    int mGrassSlots = 0;
};

struct WorldPortalDesc
{
    int mId = 0;
    uint16_t mFlags = 0; // bit 0 teleportal
    uint16_t mActive = 1;
    std::array<int, 2> maSector = {0, 1};
    std::array<int, 2> maDepthLimit = {8, 8};
    std::array<int, 2> maDestination = {-1, -1};
    std::array<int, 2> maArrivalSide = {0, 0};
    // The quad's corners, in order around it; its front (the side its
    // triangles' normals point to) faces side A.
    std::array<std::array<float, 3>, 4> maCorner = {{{0, 1, 0}, {0, -1, 0}, {0, -1, 2}, {0, 1, 2}}};
    WorldMatrix mMatrix = worldIdentity();
    float mDrawScale = 1.0f;
    float mRotationRate = 0.0f;
    uint32_t mHeaderRelative = 0;
};

struct WorldSectorDesc
{
    std::string mName;
    std::vector<int> mPortals;
    int mTint = -1;
    int mBloom = -1;
    int mFog = -1;
    int mSkyBox = -1;
    int mCloud = -1;
    std::vector<int> mChunks;
    std::vector<WorldNodeDesc> mDrawNodes;      // node 0 is the root; empty for no tree
    std::vector<WorldNodeDesc> mCollisionNodes; // likewise
    int mCollisionMaterials = 0;
    int mGeometryInstanceCount = 0;
    int mHangingEdgeCount = 0;
};

struct WorldTriangleDesc
{
    std::array<std::array<float, 3>, 3> maVertex;
    uint16_t mFlags = 1;
    int16_t mMaterial = -1;
    // Each vertex's colour: alpha (bit 0 marks a smooth edge), red, green, blue.
    std::array<uint32_t, 3> maArgb = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
};

class FileBlob;
// Collision triangles as the world file and prop binaries store them; the
// offset of the first.
uint32_t writeWorldTriangles(FileBlob& blob, const std::vector<WorldTriangleDesc>& triangles);

struct WorldCollisionDesc
{
    uint32_t mNodeId = 0;
    std::vector<WorldTriangleDesc> mTriangles;
};

// One pass of a shader instance: its phase and render-function ids, texture
// ids (-1 for none), display list (behind a render data record) and
// parameter record (foliage, custom state...).
struct WorldPassDesc
{
    uint16_t mPhaseId = 0x1240;
    uint32_t mRenderId = 0x1008;
    std::array<int, 3> maTexture = {-1, -1, -1};
    uint16_t mUCodeId = 0;
    std::vector<uint8_t> mDisplayList;
    uint16_t mVertexCount = 0; // render data word 3, for animated passes
    std::vector<uint8_t> mExtraData;
};

// Draw data for a node of a sector's draw tree (node id -1 << 16 for none):
// shader instances of passes, or bare display lists kept as bytes behind the
// record.
struct WorldDrawDataDesc
{
    WorldDrawDataDesc(uint32_t nodeId = 0, std::vector<uint8_t> displayList = {})
        : mNodeId(nodeId), mDisplayList(std::move(displayList))
    {
    }

    uint32_t mNodeId = 0;
    std::vector<uint8_t> mDisplayList;
    std::vector<std::vector<WorldPassDesc>> maInstances;
    int8_t mInstType = 1;
};

struct WorldTextureDesc
{
    int mId = 0;
    std::vector<uint8_t> mImage; // the image record tex0 names; none when empty
};

// A geometry or grass instance: where it stands and its draw data's shader
// instances (none by default).
struct WorldNodeInstanceDesc
{
    WorldNodeInstanceDesc(uint32_t nodeId = 0, int slot = 0, const WorldMatrix& matrix = worldIdentity())
        : mNodeId(nodeId), mSlot(slot), mMatrix(matrix)
    {
    }

    uint32_t mNodeId = 0;
    int mSlot = 0;
    WorldMatrix mMatrix = worldIdentity();
    std::vector<std::vector<WorldPassDesc>> maInstances;
};

struct WorldBoxKeyDesc
{
    int mTime = 0;
    std::array<float, 3> maMin = {0, 0, 0};
    std::array<float, 3> maMax = {0, 0, 0};
};

struct WorldInstanceDataDesc
{
    int mInstanceId = 0;
    int mSubObjects = 1;
    std::vector<int> mAnimationFrames;                        // zeroed box frames of each animation
    std::vector<std::vector<WorldBoxKeyDesc>> maBoxKeys = {}; // these box frames, when given
};

// A sub-object's animation track: rotation keys (components x 32767) and
// translation keys (offset + value x scale).
struct WorldTrackDesc
{
    struct Rotation
    {
        uint16_t mTime = 0;
        std::array<int16_t, 4> maQuat = {0, 0, 0, 32767};
    };
    struct Translation
    {
        uint16_t mTime = 0;
        std::array<uint16_t, 3> maTrans = {0, 0, 0};
    };
    std::array<float, 3> maScale = {1, 1, 1};
    std::array<float, 3> maOffset = {0, 0, 0};
    std::vector<Rotation> maRotation;
    std::vector<Translation> maTranslation;
};

struct WorldDefinitionDataDesc
{
    int mDefinitionId = 0;
    int mSubObjects = 1;
    int mTriangles = 1; // collision triangles of each sub-object, 0 for none
    int mTracks = 1;
    int mEdges = 1; // hanging edges of each sub-object, 0 for none
    // Every sub-object's tracks, one per animation, when given (in place of
    // mTracks tracks of two zeroed keys each).
    std::vector<WorldTrackDesc> maTrack = {};
};

struct WorldEdgeDesc
{
    std::array<float, 3> maA = {0, 0, 0};
    std::array<float, 3> maB = {1, 0, 0};
    uint32_t mFlags = 0;
};

struct WorldHangingEdgeDesc
{
    uint32_t mNodeId = 0;
    int mEdges = 1;                    // zeroed edges, when maEdge is empty
    std::vector<WorldEdgeDesc> maEdge; // these edges, when given
};

struct WorldChunkDesc
{
    std::vector<WorldDrawDataDesc> mDrawData;
    std::vector<WorldCollisionDesc> mCollision;
    std::vector<WorldTextureDesc> mTextures;
    std::vector<WorldNodeInstanceDesc> mGeometryInstances;
    std::vector<WorldInstanceDataDesc> mInstanceData;
    std::vector<WorldDefinitionDataDesc> mDefinitionData;
    std::vector<WorldHangingEdgeDesc> mHangingEdges;
    std::vector<WorldNodeInstanceDesc> mGrassInstances;
    uint32_t mPadding = 0; // extra bytes, to make a chunk of a given size
};

struct WorldInstanceDesc
{
    std::string mName;
    int mId = 0;
    int mDefinitionId = 0;
    int mSector = 0;
    uint32_t mMarker = 1; // the nonzero value that lets a drawn instance draw
};

struct WorldDefinitionDesc
{
    int mId = 0;
    std::vector<std::string> mAnimations;
    uint32_t mMarker = 1;
    std::vector<float> maTotalTime = {}; // each animation's end (ms); 1 + its index when not given
};

// A sky box face: a texture id of the pool and four corners (x, y, z, s, t)
// drawn as a strip.
struct WorldSkyFaceDesc
{
    int mTexture = 0;
    std::array<std::array<float, 5>, 4> maVertex = {};
};

struct WorldSkyBoxDesc
{
    std::array<WorldSkyFaceDesc, 6> maFace;
    // A box of half size `half` around the camera, one texture a face.
    static WorldSkyBoxDesc cube(float half, const std::array<int, 6>& textures);
};

struct WorldOptionsDesc
{
    float mShadowLightHeight = 30.0f;
    int mShadowTranslucency = 0;
    float mWindDirection = 0.0f;
    uint32_t mSpecularColor = 0;
    float mSpecularBrightness = 0.0f;
    float mSpecularPower = 0.0f;
    float mKValueBias = 0.0f;
    bool mSoftFocus = false;
    bool mContrast = false;
    std::array<uint8_t, 3> maClearColor = {0, 0, 0};
    // Grass: sway distance and velocity, slow sway speed and amount, fast sway speed and amount.
    std::array<float, 6> maGrass = {0, 0, 0, 0, 0, 0};
};

// Where the writer put each record (file offsets).
struct WorldLayout
{
    uint32_t mStaticSize = 0;
    uint32_t mFileSize = 0;
    uint32_t mSectorTable = 0;
    std::vector<uint32_t> maSector;
    std::vector<std::vector<uint32_t>> maDrawNode;
    std::vector<std::vector<uint32_t>> maCollisionNode;
    uint32_t mPortals = 0;
    uint32_t mStreamingInfo = 0;
    std::vector<uint32_t> maChunk;
    std::vector<uint32_t> maChunkInfo;
    uint32_t mInstances = 0;
    uint32_t mDefinitions = 0;
    uint32_t mDummies = 0;
    uint32_t mOptions = 0;
    uint32_t mRain = 0;
    uint32_t mTexturePool = 0;
    uint32_t mSkyBoxTable = 0;
    std::vector<uint32_t> maSkyBox;
    uint32_t mStaticInstanceData = 0;
    uint32_t mStaticDefinitionData = 0;
};

class WorldWriter
{
public:
    uint32_t mAlignment = 2048;
    int mMaxResidentChunks = -1; // -1: as many as there are chunks
    uint32_t mBlockSize = 0;     // 0: the largest chunk's, in whole pages
    std::vector<WorldSectorDesc> mSectors;
    std::vector<WorldPortalDesc> mPortals;
    std::vector<WorldChunkDesc> mChunks;
    std::vector<WorldInstanceDesc> mInstances;
    std::vector<WorldDefinitionDesc> mDefinitions;
    std::vector<WorldInstanceDataDesc> mStaticInstanceData;
    std::vector<WorldDefinitionDataDesc> mStaticDefinitionData;
    std::vector<std::string> mDummies;
    std::vector<WorldTextureDesc> mTextures; // the static pool
    int mStreamedTextureIds = 0;
    int mFogs = 0;
    int mTints = 0;
    int mBlooms = 0;
    int mSkyBoxes = 0;                     // empty sky boxes (no faces), when maSkyBox is empty
    std::vector<WorldSkyBoxDesc> maSkyBox; // these sky boxes, when given
    bool mCloud = false;
    int mRainKind = -1; // -1 none, 0 rain, 1 snow
    bool mHasOptions = false;
    WorldOptionsDesc mOptions;
    std::array<float, 3> maSunColor = {1.0f, 1.0f, 1.0f};
    std::array<float, 3> maSunDirection = {0.0f, 0.0f, -1.0f};
    std::array<float, 3> maAmbientColor = {0.25f, 0.25f, 0.25f};
    int mCollisionMaterials = 0;

    // A world of `sectors` sectors in a row, each joined to the next by a
    // portal, each with a one-node draw and collision tree.
    static WorldWriter chain(int sectors);

    std::vector<uint8_t> write(WorldLayout* layout = nullptr) const;
    // The same file inside the "ZLIB" wrapper.
    std::vector<uint8_t> writeCompressed(WorldLayout* layout = nullptr) const;
};

// A node id: the sector index in the upper 16 bits.
constexpr uint32_t worldNodeId(int sector, int node)
{
    return (uint32_t(sector) << 16) | uint32_t(node);
}

constexpr uint32_t scWorldZLibTag = 0x5A4C4942u; // "ZLIB"
