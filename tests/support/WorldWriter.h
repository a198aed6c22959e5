#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/ImageBytes.h"
#include "support/ShaderRecords.h"

// Writes world files ("WIIW" version 2, and the "ZLIB" form): a static part
// with the header, sectors and their draw and collision trees, portals,
// instances, definitions, dummies, options and the texture pool, then the
// streamed chunks, each at a page of its own. Every offset is a file offset;
// `WorldLayout` tells a test where each record went.

// Field offsets of the world file's records (big-endian; a reference field
// holds a file offset, 0 for none). Each record's size is its scSize.
namespace WorldFile
{
namespace Header
{
constexpr uint32_t scMagic = 0; // "WIIW"
constexpr uint32_t scVersion = 4;
constexpr uint32_t scAlignment = 8;
constexpr uint32_t scFileSize = 12;
constexpr uint32_t scHeaderSize = 16;
constexpr uint32_t scStaticSize = 20;
constexpr uint32_t scStreamingSize = 24;
constexpr uint32_t scChunkCount = 28;
constexpr uint32_t scChunkSize = 32;
constexpr uint32_t scMaxResidentChunks = 36;
constexpr uint32_t scAlwaysDrawnSectors = 44;
constexpr uint32_t scSectorCount = 48;
constexpr uint32_t scPortalCount = 52;
constexpr uint32_t scFogCount = 56;
constexpr uint32_t scSkyBoxCount = 68;
constexpr uint32_t scDummyCount = 72;
constexpr uint32_t scStaticTextureCount = 76;
constexpr uint32_t scInstanceCount = 80;
constexpr uint32_t scDefinitionCount = 84;
constexpr uint32_t scCollisionMaterialCount = 88;
constexpr uint32_t scStaticInstanceDataCount = 92;
constexpr uint32_t scStaticDefinitionDataCount = 96;
constexpr uint32_t scSectorTable = 100;
constexpr uint32_t scPortals = 104;
constexpr uint32_t scFogs = 108;
constexpr uint32_t scTints = 112;
constexpr uint32_t scBlooms = 116;
constexpr uint32_t scSkyBoxTable = 120; // header-relative entries
constexpr uint32_t scOptions = 124;
constexpr uint32_t scRain = 128;
constexpr uint32_t scCloud = 132;
constexpr uint32_t scStreamingInfo = 140;
constexpr uint32_t scDummies = 144;
constexpr uint32_t scTexturePool = 148;
constexpr uint32_t scInstances = 152;
constexpr uint32_t scDefinitions = 156;
constexpr uint32_t scCollisionMaterials = 160;
constexpr uint32_t scStaticInstanceData = 164;
constexpr uint32_t scStaticDefinitionData = 168;
constexpr uint32_t scSunColor = 172;
constexpr uint32_t scSunDirection = 184;
constexpr uint32_t scAmbientColor = 196;
constexpr uint32_t scStreamedTextureCount = 216;
constexpr uint32_t scSize = 224;
} // namespace Header
namespace Sector
{
constexpr uint32_t scName = 0; // NUL-terminated in scIndex bytes
constexpr uint32_t scIndex = 56;
constexpr uint32_t scActivityMask = 60;
constexpr uint32_t scCollisionMaterialCount = 84;
constexpr uint32_t scHangingEdgeCount = 88;
constexpr uint32_t scPortalCount = 92;
constexpr uint32_t scRootNode = 96;
constexpr uint32_t scRootCollisionNode = 100;
constexpr uint32_t scPortalList = 104;
constexpr uint32_t scTint = 108;
constexpr uint32_t scBloom = 112;
constexpr uint32_t scCollisionMaterials = 116;
constexpr uint32_t scChunkList = 120; // a chunk index list
constexpr uint32_t scSkyBox = 128;
constexpr uint32_t scCloud = 132;
constexpr uint32_t scFog = 136;
constexpr uint32_t scHidden = 140;
constexpr uint32_t scGeometryInstanceCount = 172;
constexpr uint32_t scSize = 176;
} // namespace Sector
namespace ChunkIndexList
{
constexpr uint32_t scCount = 0;
constexpr uint32_t scIds = 4;
constexpr uint32_t scSize = 8;
} // namespace ChunkIndexList
namespace Portal
{
constexpr uint32_t scId = 0;
constexpr uint32_t scFlags = 4;  // 16 bits
constexpr uint32_t scActive = 6; // 16 bits
constexpr uint32_t scSector = 8; // side A, then side B
constexpr uint32_t scMinimum = 16;
constexpr uint32_t scMaximum = 28;
constexpr uint32_t scDepthLimit = 40;  // side A, side B
constexpr uint32_t scDestination = 48; // side A, side B
constexpr uint32_t scArrivalSide = 56; // side A, side B
constexpr uint32_t scHeaderRelative = 88;
constexpr uint32_t scCleared = 92;
constexpr uint32_t scTriangles = 96; // the quad's two collision triangles
constexpr uint32_t scMatrix = 224;
constexpr uint32_t scDrawScale = 288;
constexpr uint32_t scRotationRate = 292;
constexpr uint32_t scSize = 304;
} // namespace Portal
namespace Fog
{
constexpr uint32_t scSize = 32;
}
namespace Tint
{
constexpr uint32_t scSize = 16;
}
namespace Bloom
{
constexpr uint32_t scSize = 32;
}
namespace Rain
{
constexpr uint32_t scData = 28; // an offset, fixed up
constexpr uint32_t scKind = 32; // 0 rain, 1 snow
constexpr uint32_t scSize = 36;
} // namespace Rain
namespace Options
{
constexpr uint32_t scShadowLightHeight = 0;
constexpr uint32_t scShadowTranslucency = 4;
constexpr uint32_t scFoliage = 8;
constexpr uint32_t scWindDirection = 60;
constexpr uint32_t scSpecularColor = 64;
constexpr uint32_t scSpecularBrightness = 68;
constexpr uint32_t scSpecularPower = 72;
constexpr uint32_t scKValueBias = 76;
constexpr uint32_t scSoftFocus = 80;
constexpr uint32_t scClearColor = 108; // red, green, blue bytes
constexpr uint32_t scContrast = 112;
constexpr uint32_t scGrass = 120; // six floats
constexpr uint32_t scSize = 144;
} // namespace Options
namespace Dummy
{
constexpr uint32_t scName = 0; // 16 bytes
constexpr uint32_t scMinimum = 16;
constexpr uint32_t scMaximum = 32;
constexpr uint32_t scMatrix = 48;
constexpr uint32_t scSize = 144;
} // namespace Dummy
namespace Instance
{
constexpr uint32_t scPropToWorldMatrix = 0;
constexpr uint32_t scMinimum = 64;
constexpr uint32_t scMaximum = 80;
constexpr uint32_t scName = 96; // 32 bytes
constexpr uint32_t scId = 128;
constexpr uint32_t scDefinitionId = 132;
constexpr uint32_t scSectorIndex = 136;
constexpr uint32_t scStreamedData = 140;
constexpr uint32_t scDataLoaded = 144;
constexpr uint32_t scNumSubObjects = 148;
constexpr uint32_t scSize = 160;
} // namespace Instance
namespace Definition
{
constexpr uint32_t scId = 0;
constexpr uint32_t scNumAnimations = 4;
constexpr uint32_t scNumSubObjects = 8;
constexpr uint32_t scAnimations = 12; // animation headers
constexpr uint32_t scStreamedData = 16;
constexpr uint32_t scDataLoaded = 20;
constexpr uint32_t scSize = 24;
} // namespace Definition
namespace AnimationHeader
{
constexpr uint32_t scAnimName = 0; // 32 bytes
constexpr uint32_t scTotalTime = 32;
constexpr uint32_t scSize = 36;
} // namespace AnimationHeader
namespace InstanceStreamedData
{
constexpr uint32_t scInstanceId = 0;
constexpr uint32_t scNumSubObjects = 4;
constexpr uint32_t scSubObjects = 8; // draw data offsets
constexpr uint32_t scNumAnimations = 12;
constexpr uint32_t scAnimation = 16; // instance animation records
constexpr uint32_t scSize = 20;
} // namespace InstanceStreamedData
namespace InstanceAnimation
{
constexpr uint32_t scBBoxFrameCount = 0;
constexpr uint32_t scBBoxFrame = 4;
constexpr uint32_t scSize = 8;
} // namespace InstanceAnimation
namespace BBoxFrame
{
constexpr uint32_t scMinimum = 0;
constexpr uint32_t scTime = 12;
constexpr uint32_t scMaximum = 16;
constexpr uint32_t scSize = 32;
} // namespace BBoxFrame
namespace DefinitionStreamedData
{
constexpr uint32_t scDefinitionId = 0;
constexpr uint32_t scNumSubObjects = 4;
constexpr uint32_t scSubObjects = 8; // definition sub-object records
constexpr uint32_t scSize = 12;
} // namespace DefinitionStreamedData
namespace DefinitionSubObject
{
constexpr uint32_t scMatrix = 0;
constexpr uint32_t scMinimum = 64;
constexpr uint32_t scMaximum = 80;
constexpr uint32_t scCollisionData = 96;
constexpr uint32_t scTrackCount = 100;
constexpr uint32_t scTracks = 104;
constexpr uint32_t scHangingEdgeData = 108;
constexpr uint32_t scSize = 112;
} // namespace DefinitionSubObject
namespace Track
{
constexpr uint32_t scScale = 0;
constexpr uint32_t scOffset = 12;
constexpr uint32_t scRotationCount = 24;    // 16 bits
constexpr uint32_t scTranslationCount = 26; // 16 bits
constexpr uint32_t scRotations = 28;
constexpr uint32_t scTranslations = 32;
constexpr uint32_t scSize = 36;
} // namespace Track
namespace QuatFrame
{
constexpr uint32_t scTime = 0;
constexpr uint32_t scQuat = 2; // four signed 16-bit values
constexpr uint32_t scSize = 10;
} // namespace QuatFrame
namespace TransFrame
{
constexpr uint32_t scTime = 0;
constexpr uint32_t scTrans = 2; // three unsigned 16-bit values
constexpr uint32_t scSize = 8;
} // namespace TransFrame
namespace ShaderTex
{
constexpr uint32_t scIndex = 0;
constexpr uint32_t scTex0 = 4;
constexpr uint32_t scSize = 16;
} // namespace ShaderTex
namespace StreamingInfo
{
constexpr uint32_t scChunkCount = 0;
constexpr uint32_t scEntries = 12; // chunk info offsets, by chunk id
constexpr uint32_t scSize = 16;
} // namespace StreamingInfo
namespace ChunkInfo
{
constexpr uint32_t scOffset = 0;
constexpr uint32_t scLength = 4;
constexpr uint32_t scSize = 8;
} // namespace ChunkInfo
// The record at a chunk's first byte: eight counts, then eight offsets of
// arrays of that many offsets, in the order of eTable.
namespace StreamingEntry
{
enum eTable
{
    eDrawData,
    eCollisionData,
    eTextures,
    eGeometryInstances,
    eInstanceStreamedData,
    eDefinitionStreamedData,
    eHangingEdgeData,
    eGrassInstances,
};
constexpr uint32_t scCounts = 8;
constexpr uint32_t scTables = 40;
constexpr uint32_t scSize = 72;
} // namespace StreamingEntry
namespace Node
{
constexpr uint32_t scMinimum = 0;
constexpr uint32_t scMaximum = 16;
constexpr uint32_t scChildren = 32; // up to 8 offsets
constexpr uint32_t scChildCount = 68;
constexpr uint32_t scGeometrySlotCount = 76;
constexpr uint32_t scGrassSlotCount = 80;
constexpr uint32_t scNodeId = 84;
constexpr uint32_t scGeometrySlots = 96;
constexpr uint32_t scGrassSlots = 100;
constexpr uint32_t scSize = 104;
} // namespace Node
namespace CollisionNode
{
constexpr uint32_t scMinimum = 0;
constexpr uint32_t scMaximum = 16;
constexpr uint32_t scChildNode = 32; // up to 8 offsets
constexpr uint32_t scParentNode = 64;
constexpr uint32_t scChildNodeCount = 68;
constexpr uint32_t scNodeID = 80;
constexpr uint32_t scHangingEdgeData = 92;
constexpr uint32_t scSize = 128;
} // namespace CollisionNode
namespace CollisionData
{
constexpr uint32_t scCollisionTriangleCount = 0;
constexpr uint32_t scNodeID = 4;
constexpr uint32_t scRepresentedCollisionFlags = 8;
constexpr uint32_t scCollisionTriangle = 12;
constexpr uint32_t scSize = 16;
} // namespace CollisionData
namespace CollisionTriangle
{
constexpr uint32_t scXyz = 0;   // vertex v at scXyz + scVertexStride * v
constexpr uint32_t scArgb = 12; // likewise
constexpr uint32_t scVertexStride = 16;
constexpr uint32_t scInverseFaceNormalMagnitude = 48;
constexpr uint32_t scCollisionFlags = 58;         // 16 bits
constexpr uint32_t scTraverseType = 60;           // 8 bits
constexpr uint32_t scSurfaceType = 61;            // 8 bits
constexpr uint32_t scCollisionMaterialIndex = 62; // signed 16 bits
constexpr uint32_t scSize = 64;
} // namespace CollisionTriangle
namespace HangingEdgeData
{
constexpr uint32_t scNodeID = 0;
constexpr uint32_t scEdgeCount = 4;
constexpr uint32_t scEdge = 8;
constexpr uint32_t scSize = 16;
} // namespace HangingEdgeData
namespace HangingEdge
{
constexpr uint32_t scXyz1 = 0;
constexpr uint32_t scXyz2 = 16;
constexpr uint32_t scFlags = 32;
constexpr uint32_t scSize = 64;
} // namespace HangingEdge
namespace CollisionMaterial
{
constexpr uint32_t scSize = 96;
}
// World draw data: its shader instances carry world passes.
namespace DrawData
{
constexpr uint32_t scInstanceCount = 0;
constexpr uint32_t scInstances = 16; // offsets of shader instances
constexpr uint32_t scNodeId = 44;
constexpr uint32_t scSize = 48;
} // namespace DrawData
namespace RenderData
{
constexpr uint32_t scVertexCount = 12;
constexpr uint32_t scDisplayListSize = 20;
constexpr uint32_t scDisplayList = 24; // from the record's own start
constexpr uint32_t scSize = 28;
} // namespace RenderData
namespace GeometryInstance
{
constexpr uint32_t scMatrix = 0;
constexpr uint32_t scDrawData = 64;
constexpr uint32_t scNodeId = 68;
constexpr uint32_t scSlot = 72;
constexpr uint32_t scSize = 80;
} // namespace GeometryInstance
namespace GrassInstance
{
constexpr uint32_t scMatrix = 0;
constexpr uint32_t scDrawData = 128;
constexpr uint32_t scNodeId = 132;
constexpr uint32_t scSlot = 136;
constexpr uint32_t scSize = 144;
} // namespace GrassInstance
namespace SkyBox
{
constexpr uint32_t scFaces = 0; // six shader instance offsets
constexpr uint32_t scSize = 24;
constexpr uint32_t scFaceVerticesSize = 80; // four vertices of x, y, z, s, t
} // namespace SkyBox
} // namespace WorldFile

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
    uint8_t mSurfaceType = 0; // water is 6, 15 or 16
    uint8_t mTraverseType = 0; // the auto-traverse row
};

// A collision data record and its triangles, as the world file and prop
// binaries store them; the record's offset.
uint32_t writeWorldCollisionData(FileBlob& blob, uint32_t nodeId, const std::vector<WorldTriangleDesc>& triangles);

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
    // Each sub-object's draw data, when given (else draw data of nothing).
    std::vector<WorldDrawDataDesc> maDrawData = {};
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

struct WorldEdgeDesc
{
    std::array<float, 3> maA = {0, 0, 0};
    std::array<float, 3> maB = {1, 0, 0};
    uint32_t mFlags = 0;
};

// One sub-object of an instance definition: its object-to-prop matrix, box,
// collision triangles (none: no collision data) and hanging edges (none: no
// hanging-edge data).
struct WorldSubObjectDesc
{
    WorldMatrix mMatrix = worldIdentity();
    std::array<float, 3> maMin = {-1, -1, 0};
    std::array<float, 3> maMax = {1, 1, 2};
    std::vector<WorldTriangleDesc> maTriangles;
    std::vector<WorldEdgeDesc> maEdges;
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
    // These sub-objects (their count is mSubObjects'), when given, in place of
    // identity ones with mTriangles floor triangles and mEdges zeroed edges.
    std::vector<WorldSubObjectDesc> maSubObject = {};
};

struct WorldHangingEdgeDesc
{
    uint32_t mNodeId = 0;
    int mEdges = 1;                    // zeroed edges, when maEdge is empty
    std::vector<WorldEdgeDesc> maEdge; // these edges, when given
};

// A ledge network for one node's hanging edges: ledges by their ends, or
// joined on to another's end straight or round a corner; the world joins ends
// that meet when it loads.
struct WorldLedgeNetwork
{
    static constexpr uint32_t scNotClimbable = 1u;
    static constexpr uint32_t scNotDroppable = 2u;

    // A ledge from a (its P1) to b (its P2); its index.
    int add(const std::array<float, 3>& a, const std::array<float, 3>& b, uint32_t flags = 0);
    // A ledge of `length` on from the P2 end of ledge `from`, its direction
    // turned by `degrees` about the vertical (counter-clockwise; 0 straight on).
    int continueFrom(int from, float length, float degrees = 0.0f, uint32_t flags = 0);
    // A ledge of `length` straight on into the P1 end of ledge `to`.
    int leadInto(int to, float length, uint32_t flags = 0);
    // A vertical ledge of `height` up from the point.
    int vertical(const std::array<float, 3>& foot, float height, uint32_t flags = 0);
    WorldHangingEdgeDesc at(uint32_t nodeId) const { return {nodeId, 0, maEdge}; }

    std::vector<WorldEdgeDesc> maEdge;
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
    WorldMatrix mMatrix = worldIdentity(); // prop to world
    std::array<float, 3> maMin = {0, 0, 0};
    std::array<float, 3> maMax = {0, 0, 0};
    int mSubObjects = 1;
};

struct WorldDefinitionDesc
{
    int mId = 0;
    std::vector<std::string> mAnimations;
    uint32_t mMarker = 1;
    std::vector<float> maTotalTime = {}; // each animation's end (ms); 1 + its index when not given
    int mSubObjects = 1;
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
    // The boxes (minimum, maximum) of the dummies that have one; the others' are empty.
    std::map<std::string, std::array<std::array<float, 3>, 2>> mDummyBoxes;
    std::vector<WorldTextureDesc> mTextures; // the static pool
    int mStreamedTextureIds = 0;
    int mFogs = 0;
    int mTints = 0;
    int mBlooms = 0;
    // Fog and bloom records by their eight words; when given they are the
    // world's records (and their counts).
    std::vector<std::array<uint32_t, 8>> maFogRecords;
    std::vector<std::array<uint32_t, 8>> maBloomRecords;
    // Tint records by their colour (red in the top byte, then green and
    // blue); when given they are the world's tints.
    std::vector<uint32_t> maTintColors;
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
    // A teleportal in the sector, a quad across y -1..1 up to 2 at x facing
    // -x, that leads to the destination sector arriving on the side given.
    void addTeleportal(int sector, float x, int destination, int arrivalSide);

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
