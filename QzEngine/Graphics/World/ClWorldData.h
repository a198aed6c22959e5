#pragma once
#include <cstdint>

#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldRecords.h"

// The world's one module record.
class ClWorld::ClData
{
public:
    struct ClSectorActivityEntry
    {
        uint8_t mbDrawn;
        uint8_t mbDrawnThroughTeleportal;
        int32_t mPortalStateIndex;
    };
    struct ClSectorActivity
    {
        int mCount;
        ClSectorActivityEntry* mpEntries;
    };

    int mStatus = 0;
    ClHeader* mpHeader = nullptr;
    ClSectorActivity mSectorActivity = {0, nullptr};
    float mCloudScale = 0.0f;
    int mFileHandle = 0;
    bool mbCompressed = false;
    // The resolved path of the world file, read again for each chunk.
    char maFileName[260] = {};
    ClVector3d mShadowVector = ClVector3d(0.0f, 0.0f, 0.0f);
    ClMatrix mFrameFoliageMapMatrix;
    ClMatrix maPortalStateMatrix[scMaxPortalStates];
    ClCamera maPortalStateSourceCamera[scMaxPortalStates];
    ClCamera maPortalStateLookFromCamera[scMaxPortalStates];
    int mCurrentPortalTransformIndex = -1;
    int mPortalStateCount = 0;
    ClPortal* mapPortalStatePortal[scMaxPortalStates] = {};
    void (*mpLedgeUnloadCallback)(ClHangingEdge*) = nullptr;
    int mCurrentFogIndex = -1;
    uint8_t* mpTeleportalSectorFlags = nullptr;
    uint8_t* mpUserSectorVisibility = nullptr;
    bool mbHasTeleportals = false;
    bool mbUserDefinedSectorVisibility = false;
    bool mbShaderCallbacksRequested = false;
    bool mbShaderCallbacksApplied = false;
    ClBoolCallbackList mOcclusionCallbacks = ClBoolCallbackList(false, true);

    // What checking and reading chunks needs, taken once per load.
    uint32_t* mpChunkClaims = nullptr;
    uint32_t mChunkClaimWords = 0;
    uint8_t* mpChunkWork = nullptr;
    uint32_t mChunkWorkSize = 0;

    static ClData smData;

    // Reads the named world file into freshly reset world memory and checks
    // every record of its static part; fixes nothing up.
    static bool loadStatic(const char* name);
    // Takes the memory that checking and reading chunks needs.
    static bool prepareChunks();
    // Checks the records of the chunk mapped at `offset` before it is fixed up.
    static bool checkChunk(int offset, int size);
    // Reads the bytes of a chunk from the world file into its block.
    static bool readChunk(int offset, int size, uint8_t* destination);
    int addPortalState(ClPortal* portal, const ClCamera& lookFrom, const ClCamera& source, const ClMatrix& transform);
};

struct ClImageWii;

// Translates an image field of a texture entry and prepares its image; an
// image that its own checks refuse leaves the field 0.
void QzInitializeWorldImage(QzBEAddr<ClImageWii>& field);

// Installs and removes streamed data on its instance or definition.
bool QzInstallStreamedData(ClWorld::ClInstanceStreamedData* data);
bool QzInstallStreamedData(ClWorld::ClInstanceDefinitionStreamedData* data);
void QzRemoveStreamedData(ClWorld::ClInstanceStreamedData* data);
void QzRemoveStreamedData(ClWorld::ClInstanceDefinitionStreamedData* data);
