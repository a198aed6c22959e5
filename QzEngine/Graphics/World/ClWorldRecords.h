/*
 * Lays out the world file's records so that the loaded bytes can be used directly as structs. The
 * header leads to the tables of sectors, portals, instances and streaming information, while a
 * streaming entry at the start of a chunk leads to the data that the chunk brings in. Offset
 * fields have to be fixed up through the correctPointers methods before they are followed. Field
 * order and size are therefore part of the file format, and the size assertions stop a build that
 * changes a record's total size.
 */
#pragma once
#include <cstdint>

#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/QzBEMath.h"

// Names are enough for these, since the records refer to them only through addresses or
// references. ClCollisionTriangle is different: a portal holds two by value, so its full
// definition is included.
struct ClCollisionArg;
class ClWorldNode;
class ClWorldCollisionNode;
struct ClWorldCollisionData;
struct ClHangingEdgeData;
struct ClShaderTex;
struct ClWorldDrawData;

// The records of a world file ("WIIW" version 2), used in place: big-endian,
// each offset field a file offset on disc and a console address once fixed up.
// Fields that the world never reads are kept as bytes so the sizes stay the
// file's.

struct ClWorld::ClHeader
{
    char maMagic[4];
    QzBE<int32_t> mVersion;
    QzBE<int32_t> mAlignment;
    QzBE<int32_t> mFileSize;
    QzBE<int32_t> mHeaderSize;
    QzBE<int32_t> mStaticSize;
    QzBE<int32_t> mStreamingSize;
    QzBE<int32_t> mChunkCount;
    QzBE<int32_t> mChunkSize;
    QzBE<int32_t> mMaxResidentChunks;
    // The number in such a name is the field's byte offset in the record: ten four-byte fields
    // come before this one, hence 40. It gives a quick check that nothing above has shifted.
    uint8_t maUnused40[4];
    QzBE<uint32_t> mAlwaysDrawnSectors;
    QzBE<int32_t> mSectorCount;
    QzBE<int32_t> mPortalCount;
    QzBE<int32_t> mFogCount;
    uint8_t maUnused60[8];
    QzBE<int32_t> mSkyBoxCount;
    QzBE<int32_t> mDummyCount;
    QzBE<int32_t> mStaticTextureCount;
    QzBE<int32_t> mInstanceCount;
    QzBE<int32_t> mInstanceDefinitionCount;
    QzBE<int32_t> mCollisionMaterialCount;
    QzBE<int32_t> mStaticInstanceStreamedDataCount;
    QzBE<int32_t> mStaticDefinitionStreamedDataCount;
    // Two levels of addresses: the field locates a table, and each entry of the table locates a
    // sector. Both levels have to be fixed up before a sector can be reached.
    QzBEAddr<QzBEAddr<ClSector>> mpSectorTable;
    QzBEAddr<ClPortal> mpPortals;
    QzBEAddr<ClFog> mpFogs;
    QzBEAddr<ClTint> mpTints;
    QzBEAddr<ClBloom> mpBlooms;
    // The entries are plain 32-bit words, not typed addresses as in the sector table, so code that
    // reads them has to interpret the value itself.
    QzBEAddr<QzBE<uint32_t>> mpSkyBoxTable;
    QzBEAddr<ClWorldOptions> mpOptions;
    QzBEAddr<ClRain> mpRain;
    QzBEAddr<uint8_t> mpCloudData;
    QzBEAddr<uint8_t> mpUnused136;
    QzBEAddr<ClStreamingInfo> mpStreamingInfo;
    QzBEAddr<ClDummy> mpDummies;
    QzBEAddr<ClShaderTex> mpTexturePool;
    QzBEAddr<ClInstance> mpInstances;
    QzBEAddr<ClInstanceDefinition> mpInstanceDefinitions;
    QzBEAddr<uint8_t> mpCollisionMaterials;
    QzBEAddr<ClInstanceStreamedData> mpStaticInstanceStreamedData;
    QzBEAddr<ClInstanceDefinitionStreamedData> mpStaticDefinitionStreamedData;
    QzBE<float> maSunColor[3];
    QzBE<float> maSunDirection[3];
    QzBE<float> maAmbientColor[3];
    uint8_t maUnused208[8];
    QzBE<int32_t> mStreamedTextureCountA;
    QzBE<int32_t> mStreamedTextureCountB;

    bool verifyMagic() const;
    bool verifyAlignment() const;
    void correctPointers(float cloudScale);
    void cprint(const char* name) const;

    // The frame's sectors from the camera's sector (`drawAll`: every sector,
    // without portals).
    void draw(int sector, const ClCamera& camera, bool drawAll);
    void drawPortalViewRecursive(ClSectorDrawParameters& view, const ClCamera& camera);
    // The camera seen through a teleportal left from `departure`; false when
    // the portal has no destination.
    bool makeTeleportalCamera(int departure, ClPortal* portal, const ClCamera& camera, ClCamera& out, ClMatrix& matrix);
    void updateFog(int sector);
    void updateTint(int sector);
    void updateBloom(int sector);
};
// The last stretch adds up as 208 + 8 unused bytes + two counts of 4 = 224. A field inserted
// anywhere above breaks this sum, but two swapped fields of equal size would go unnoticed.
static_assert(sizeof(ClWorld::ClHeader) == 224);

struct ClWorld::ClStreamChunkIndexList
{
    QzBE<int32_t> mCount;
    QzBEAddr<QzBE<int32_t>> mpChunkIds;

    void correctPointers(unsigned base);
};
static_assert(sizeof(ClWorld::ClStreamChunkIndexList) == 8);

struct ClWorld::ClSector
{
    // Text is stored as single bytes, so it needs no byte swapping, unlike the numbers after it.
    char maName[56];
    QzBE<int32_t> mSectorIndex;
    QzBE<uint32_t> mActivityMask;
    uint8_t maUnused64[20];
    QzBE<int32_t> mCollisionMaterialCount;
    QzBE<int32_t> mHangingEdgeCount;
    QzBE<int32_t> mPortalCount;
    QzBEAddr<ClWorldNode> mpRootNode;
    QzBEAddr<ClWorldCollisionNode> mpRootCollisionNode;
    // Holds integers, not addresses, so only this field itself is an offset to fix up.
    QzBEAddr<QzBE<int32_t>> mpPortalList;
    QzBE<int32_t> mTintIndex;
    QzBE<int32_t> mBloomIndex;
    QzBEAddr<uint8_t> mpCollisionMaterials;
    QzBEAddr<ClStreamChunkIndexList> mpChunkIndexList;
    uint8_t maUnused124[4];
    QzBE<int32_t> mSkyBoxIndex;
    QzBE<int32_t> mCloudIndex;
    QzBE<int32_t> mFogIndex;
    QzBE<int32_t> mHidden;
    uint8_t maUnused144[28];
    QzBE<int32_t> mGeometryInstanceCount;

    void correctPointers(unsigned base);
    void draw(const ClCamera& camera);
};
static_assert(sizeof(ClWorld::ClSector) == 176);

struct ClWorld::ClPortal
{
    static constexpr uint16_t scFlagTeleportal = 1;
    static constexpr uint16_t scFlagCameraProximity = 2;

    QzBE<int32_t> mId;
    QzBE<uint16_t> mFlags;
    QzBE<uint16_t> mActive;
    // sideOf compares only entry 0, so a sector on neither side also counts as side 1. With {3,
    // 7}, sector 3 gives 0, 7 gives 1, and 9 gives 1 too.
    QzBE<int32_t> maSector[2];
    QzBE<float> maMinimum[3];
    QzBE<float> maMaximum[3];
    QzBE<int32_t> maDepthLimit[2];
    QzBE<int32_t> maDestinationPortal[2];
    QzBE<int32_t> maArrivalSide[2];
    uint8_t maUnused64[24];
    QzBE<uint32_t> mHeaderRelative;
    QzBE<uint32_t> mCleared;
    // Stored inside the record: 96 bytes come before the triangles and 80 after them, which leaves
    // 304 - 176 = 128, or 64 for each. Any change to the size of ClCollisionTriangle breaks the
    // portal layout.
    ClCollisionTriangle maTriangle[2];
    QzBEMatrix mMatrix;
    QzBE<float> mDrawScale;
    QzBE<float> mRotationRate;
    uint8_t maUnused296[8];

    bool isTeleportal() const { return (mFlags & scFlagTeleportal) != 0; }
    // The query's segment through the portal's quad: forward (arrival side 1
    // in mSectorIndex) or, while nothing is held, backward (side 0).
    bool isPointCollision(ClCollisionArg& arg) const;
    // Whether the query's sphere touches either triangle; sets its collision flag.
    bool isSpherePenetrating(ClCollisionArg& arg) const;
    // The side (0 = A, 1 = B) on which `sector` lies: A unless it is B.
    int sideOf(int sector) const { return maSector[0] == sector ? 0 : 1; }
    void correctPointers(unsigned base);
};
static_assert(sizeof(ClWorld::ClPortal) == 304);

struct ClWorld::ClFog
{
    // Three values share the word, so it has to be masked before use: 0x00010002 is function 2,
    // enabled, without clamping.
    QzBE<uint32_t> mFunction; // bits 0-15 function, bit 16 enabled, bit 17 clamp
    QzBE<float> mDensity;
    QzBE<float> mStart;
    QzBE<uint32_t> mColor0;
    QzBE<uint32_t> mColor1;
    QzBE<float> mRampEnd;
    uint8_t maUnused24[8];
};
static_assert(sizeof(ClWorld::ClFog) == 32);

struct ClWorld::ClTint
{
    QzBE<uint32_t> mColor;
    // Pads the record to 16 bytes, which is the step from one tint to the next in the header's
    // array.
    uint8_t maUnused4[12];
};
static_assert(sizeof(ClWorld::ClTint) == 16);

struct ClWorld::ClBloom
{
    QzBE<int32_t> mBackgroundEnabled;
    QzBE<uint32_t> mBackgroundIntensity;
    QzBE<int32_t> mEnabled;
    QzBE<uint32_t> mColor;
    QzBE<uint32_t> mCutoff;
    QzBE<uint32_t> mGeometryColor;
    uint8_t maUnused24[8];
};
static_assert(sizeof(ClWorld::ClBloom) == 32);

struct ClWorld::ClRain
{
    uint8_t maUnused0[28];
    QzBEAddr<uint8_t> mpData;
    // Sits at byte 32, after 28 unused bytes and the data address, so the record ends at 36 with
    // no padding to a multiple of 16.
    QzBE<int32_t> mKind; // 0 rain, 1 snow

    void correctPointers(unsigned base);
};
static_assert(sizeof(ClWorld::ClRain) == 36);

struct ClWorld::ClWorldOptions
{
    struct ClFoliage
    {
        QzBE<int32_t> mInteger;
        QzBE<float> mFloat0;
        QzBE<float> mFloat1;
    };

    QzBE<float> mShadowLightHeight;
    QzBE<int32_t> mShadowTranslucency;
    QzBE<float> mFoliage;
    // Four groups of 12 bytes, from byte 12 to byte 60. A different count or group size would move
    // every option after them.
    ClFoliage maFoliage[4];
    QzBE<float> mWindDirection;
    QzBE<uint32_t> mSpecularColor;
    QzBE<float> mSpecularBrightness;
    QzBE<float> mSpecularPower;
    QzBE<float> mKValueBias;
    QzBE<int32_t> mSoftFocusEnabled;
    QzBE<float> mSoftFocusIntensity;
    QzBE<float> mSoftFocusRadius;
    QzBE<uint32_t> maSoftFocusColor[3];
    uint8_t maUnused104[4];
    // Three single bytes need no swapping, and the filler byte after them brings the next integer
    // back to a four-byte boundary: 108 + 3 + 1 = 112. The contrast colour below follows the same
    // pattern.
    uint8_t maClearColor[3];
    uint8_t mUnused111;
    QzBE<int32_t> mContrastEnabled;
    uint8_t maContrastColor[3];
    uint8_t mUnused119;
    QzBE<float> mGrassSwayDistance;
    QzBE<float> mGrassSwayVelocity;
    QzBE<float> mGrassSlowSwaySpeed;
    QzBE<float> mGrassSlowSwayAmount;
    QzBE<float> mGrassFastSwaySpeed;
    QzBE<float> mGrassFastSwayAmount;
};
static_assert(sizeof(ClWorld::ClWorldOptions) == 144);

struct ClWorld::ClDummy
{
    char maName[16];
    // A QzBEVector3d takes 16 bytes here, not 12, so the record adds up as 16 + 2 * 16 + 64 + 32 =
    // 144.
    QzBEVector3d mMinimum;
    QzBEVector3d mMaximum;
    QzBEMatrix mMatrix;
    QzBE<int32_t> maUserInt[4];
    QzBE<float> maUserFloat[4];
};
static_assert(sizeof(ClWorld::ClDummy) == 144);

struct ClWorld::ClInstance
{
    QzBEMatrix mPropToWorldMatrix;
    QzBEVector3d mMinimum;
    QzBEVector3d mMaximum;
    char maName[32];
    QzBE<int32_t> mId;
    QzBE<int32_t> mDefinitionId;
    QzBE<int32_t> mSectorIndex;
    // A plain integer, not a typed address, because it can hold a marker that must not be followed
    // as a pointer.
    QzBE<uint32_t> mpStreamedData; // the installed ClInstanceStreamedData, or the file's marker
    // Keeps the marker while mpStreamedData is taken by an address; without this copy the file's
    // value would be lost.
    QzBE<uint32_t> mDataLoaded;    // the file's marker while streamed data is installed, else 0
    QzBE<int32_t> mNumSubObjects;
    uint8_t maPadding[8];

    // Nothing to fix up: the only address this record can hold is the one in mpStreamedData, and
    // that arrives when streamed data is installed.
    void correctPointers() {}
    ClInstanceStreamedData* getStreamedData() const;
    // Sub-object i's draw data with matrix i, while the data is loaded; no
    // more sub-objects than there are matrices. The matrices must outlive
    // the frame's draw queue.
    void draw(const ClCamera& camera, unsigned int lightMask, unsigned int clipFlags, const ClMatrix* matrices,
              int matrixCount) const;
};
static_assert(sizeof(ClWorld::ClInstance) == 160);

struct ClWorld::ClAnimationHeader
{
    char maAnimName[32];
    QzBE<float> mTotalTime;
};
static_assert(sizeof(ClWorld::ClAnimationHeader) == 36);

struct ClWorld::ClInstanceDefinition
{
    QzBE<int32_t> mId;
    QzBE<int32_t> mNumAnimations;
    QzBE<int32_t> mNumSubObjects;
    // The one offset of the file that this record types as an address. The two words after it are
    // plain integers, so getStreamedData has to turn a value into a pointer itself.
    QzBEAddr<ClAnimationHeader> mpAnimations;
    QzBE<uint32_t> mpStreamedData;
    QzBE<uint32_t> mDataLoaded;

    void correctPointers();
    int getAnimIndex(const char* name) const;
    ClAnimationHeader* getAnimHeader(const char* name) const;
    ClInstanceDefinitionStreamedData* getStreamedData() const;
};
static_assert(sizeof(ClWorld::ClInstanceDefinition) == 24);

struct ClWorld::ClInstanceBBoxFrame
{
    // Packed vectors take 12 bytes, so the time fits into the fourth word: 12 + 4 + 12 + 4 = 32.
    // Using QzBEVector3d, which takes 16, would push the time and the maximum out of place.
    QzBEVector3dPacked mMinimum;
    QzBE<int32_t> mTime;
    QzBEVector3dPacked mMaximum;
    QzBE<uint32_t> mPadding;
};
static_assert(sizeof(ClWorld::ClInstanceBBoxFrame) == 32);

struct ClWorld::ClInstanceAnimation
{
    QzBE<int32_t> mBBoxFrameCount;
    QzBEAddr<ClInstanceBBoxFrame> mpBBoxFrame;
};
static_assert(sizeof(ClWorld::ClInstanceAnimation) == 8);

struct ClWorld::ClInstanceStreamedData
{
    QzBE<int32_t> mInstanceId;
    QzBE<int32_t> mNumSubObjects;
    // A table of addresses, one per sub-object, so each draw data record can lie anywhere and each
    // entry needs its own fix-up.
    QzBEAddr<QzBEAddr<ClWorldDrawData>> mpSubObjects;
    QzBE<int32_t> mNumAnimations;
    QzBEAddr<ClInstanceAnimation> mpAnimation;

    void correctPointers();
};
static_assert(sizeof(ClWorld::ClInstanceStreamedData) == 20);

struct ClWorld::ClCompressedAnimationTrack
{
    QzBE<float> maTranslationScale[3];
    QzBE<float> maTranslationOffset[3];
    QzBE<uint16_t> mRotationFrameCount;
    QzBE<uint16_t> mTranslationFrameCount;
    // Typed as bytes, so a frame has to be located by its stride: rotation frame 3 starts at byte
    // 3 * 10 = 30, translation frame 3 at byte 3 * 8 = 24. The two counts are separate, so an
    // index valid for one array may be past the end of the other.
    QzBEAddr<uint8_t> mpRotationFrames;    // 10 bytes a frame
    QzBEAddr<uint8_t> mpTranslationFrames; // 8 bytes a frame
};
static_assert(sizeof(ClWorld::ClCompressedAnimationTrack) == 36);

struct ClWorld::ClInstanceDefinitionSubObject
{
    QzBEMatrix mObjectToPropMatrix;
    QzBEVector3d mMinimum;
    QzBEVector3d mMaximum;
    QzBEAddr<ClWorldCollisionData> mpCollisionData;
    QzBE<int32_t> mNumTracks;
    QzBEAddr<ClCompressedAnimationTrack> mpTracks;
    QzBEAddr<ClHangingEdgeData> mpHangingEdgeData;
};
static_assert(sizeof(ClWorld::ClInstanceDefinitionSubObject) == 112);

struct ClWorld::ClInstanceDefinitionStreamedData
{
    QzBE<int32_t> mInstanceDefinitionId;
    QzBE<int32_t> mNumSubObjects;
    // The records lie one after another behind this single address, unlike the address table in
    // ClInstanceStreamedData: sub-object 2 starts 2 * 112 = 224 bytes in.
    QzBEAddr<ClInstanceDefinitionSubObject> mpSubObjects;

    void correctPointers();
};
static_assert(sizeof(ClWorld::ClInstanceDefinitionStreamedData) == 12);

struct ClWorld::ClStreamingInfo
{
    QzBE<int32_t> mChunkCount;
    uint8_t maUnused4[8];
    // Leads to a table of addresses, not to the chunk records themselves, so reaching a
    // ClChunkInfo takes two steps.
    QzBEAddr<QzBEAddr<ClChunkInfo>> mpChunkInfos;

    void correctPointers(unsigned base);
};
static_assert(sizeof(ClWorld::ClStreamingInfo) == 16);

struct ClWorld::ClChunkInfo
{
    QzBE<int32_t> mOffset;
    QzBE<int32_t> mSize;
};
static_assert(sizeof(ClWorld::ClChunkInfo) == 8);

// The record at a chunk's first byte: eight counts and eight arrays of offsets.
struct ClWorld::ClStreamingEntry
{
    enum eArray
    {
        // The order is the file's, since these values index both maCount and mapArray. Moving a
        // name would make its readers pick up another kind of data.
        eDrawData,
        eCollisionData,
        eTextures,
        eGeometryInstances,
        eInstanceStreamedData,
        eDefinitionStreamedData,
        eHangingEdgeData,
        eGrassInstances,
        // Not an array but the number of them. It sizes both tables, so another kind added above
        // would lengthen the record beyond 8 + 8 * 4 + 8 * 4 = 72 bytes.
        eArrayCount
    };

    uint8_t maUnused0[8];
    QzBE<int32_t> maCount[eArrayCount];
    QzBEAddr<QzBEAddr<uint8_t>> mapArray[eArrayCount];

    void correctTexturePointers(ClStreamingDataHeader* slot);
    void correctNonTexturePointers(ClStreamingDataHeader* slot);
    void unregisterTextures();
    void unregisterNonTextureData(ClStreamingDataHeader* slot);
    // Follows two addresses: first the array of the given kind, then its entry i. The caller has
    // to keep i below maCount[array] and choose the T that belongs to the array, as the cast
    // accepts any type. Both levels must be fixed up beforehand.
    template <typename T> T* get(eArray array, int i) const
    {
        return reinterpret_cast<T*>(mapArray[array].get()[i].get());
    }
};
static_assert(sizeof(ClWorld::ClStreamingEntry) == 72);

// A ledge that characters grab. The top byte of the flags counts who hangs
// from it; the rest of the flags is the file's and is carried unchanged. The
// connections belong to the character actions.
struct ClWorld::ClHangingEdge
{
    QzBEVector3d mXyz1;
    QzBEVector3d mXyz2;
    QzBE<uint32_t> mFlags;
    QzBE<int32_t> mPoint1ConnectionCount;
    QzBE<int32_t> mPoint2ConnectionCount;
    QzBE<int32_t> mSectorIndex;
    QzBEAddr<ClHangingEdge> mpPoint1EdgeConnect[2];
    QzBEAddr<ClHangingEdge> mpPoint2EdgeConnect[2];

    static constexpr uint32_t scOccupancyShift = 24;
    // The shift drops the file's 24 flag bits: 0x02000005 gives 2.
    int getOccupancy() const { return int(mFlags.get() >> scOccupancyShift); }
    void occupy()
    {
        // Stops at 255 because one more would carry out of the word: 0xFF000005 + 0x01000000 wraps
        // to 0x00000005, which reads as nobody hanging.
        if (getOccupancy() < 255)
        {
            // Adds one to the top byte only, so 0x02000005 becomes 0x03000005 and the lower flags
            // stay as they were.
            mFlags = mFlags.get() + (1u << scOccupancyShift);
        }
    }
    void unOccupy()
    {
        // At 0 a subtraction would wrap, turning 0x00000005 into 0xFF000005, a count of 255.
        if (getOccupancy() > 0)
        {
            mFlags = mFlags.get() - (1u << scOccupancyShift);
        }
    }
};
static_assert(sizeof(ClWorld::ClHangingEdge) == 64);
