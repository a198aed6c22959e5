#pragma once
#include <cstdint>

#include "QzEngine/Graphics/Particle/ClPfxBasicParticle.h"
#include "QzMath/ClVector3d.h"

class ClCamera;
class ClHashedString;
class ClPfxPattern;
class ClPfxSystem;
struct ClImageWii;
struct ClPfxTextureRect;

// What the renderer draws from: the buffers of the pools and the loaded
// file's image and rectangles.
struct ClPfxRenderData
{
    uint8_t* mpBillboardVerts;
    uint8_t* mpSortArrayA;
    uint8_t* mpSortArrayB;
    unsigned int mMaxSortRecords;
    const ClPfxTextureRect* mpRects;
    uint32_t mNumRects;
    ClImageWii* mpImage;
};
class ClImageView;

// A volume that flame and fire particles do not pass: a sphere, an upright
// cylinder of unlimited height, or a plane.
struct ClAsbestosEntry
{
    enum
    {
        KIND_FREE = -1,
        KIND_SPHERE = 0,
        KIND_CYLINDER = 1,
        KIND_PLANE = 2,
    };
    int mKind;
    ClVector3d mCenter; // the sphere's centre, or a point on the cylinder's axis
    ClVector3d mNormal; // the plane's, used as given
    float mRadius;
    float mDistance; // the plane's constant: -(normal . point)
};
struct ClPfxFileHeader;
struct ClPfxFunction;
struct ClProp;

// The particle machine: the level's one particle binary, taken in place, and
// the pools its systems draw from.
class ClPfxMachine
{
public:
    static constexpr unsigned int scDefaultParticles = 2560;
    static constexpr unsigned int scSmallParticles = 1024;
    static constexpr unsigned int scGeomParticles = 192;
    static constexpr unsigned int scMaxProps = 16;
    static constexpr unsigned int scBillboardBytes = 840000;
    static constexpr unsigned int scSortEntryBytes = 44;

    // Checks every count, offset, id and record of a particle binary and that
    // no two records it relocates share bytes, then fixes up its props; the
    // file is then the one `initialize` takes. `scratch` is lent memory for the
    // checks. A bad file is refused with a log line.
    static bool checkFile(const ClImageView& file, void* scratch, uint32_t scratchBytes);
    // Builds the pools (1024 particles when `small`, else `poolSize`) from
    // arena 1 and takes the checked file in place. False for a file that was
    // not checked, a pool that does not fit, or a function id without its
    // function; lookups then find nothing.
    static bool initialize(unsigned char* data, unsigned int poolSize, bool small);
    // Forgets the file, whose memory goes with its wad.
    static void terminate();

    static bool findPfxSystemNameById(unsigned int id, ClHashedString& name);
    static int findPfxSystemIdByName(const ClHashedString& name);
    static const ClPfxFileHeader* getHeader();
    // A geometry particle's prop by its id; null for none.
    static ClProp* findProp(unsigned int id);
    static unsigned int getMaxNormalParticles();

    // Sets a system up from the header of that name, each pattern from the
    // pattern pool (a slot stays empty when the pool is); false without a
    // loaded file or for a name it does not hold.
    static bool initializeSystem(ClPfxSystem* system, const ClHashedString& name);

    static ClPfxBasicParticle* emitElement();
    // The element is the first field of a ClPfxGeometry.
    static ClPfxBasicParticle* emitGeometryElement();
    // Back to its pool by draw type, with a chain head's samples.
    static void killElement(ClPfxBasicParticle* element, int drawType);
    // True when n < 1 or the particle pool holds at least n free elements.
    static bool elementsFree(int n);

    static void resetInstrumentation();

    // Render passes: 0 early, 1 off-screen capable, 2 the others, 3 bloom.
    static constexpr int scNumRenderPasses = 4;
    static void resetPatternQueues();
    // Queues the pattern under its render pass for the camera, with its scale.
    static void queuePattern(ClPfxPattern* pattern, const ClCamera& camera, int context, float scale);
    static bool checkQueuedParticles(int context, int pass);
    // Draws the particles queued for a draw context and render pass.
    static void renderQueuedParticles(int context, int pass);
    // Whether a bloom pattern was queued for the context since the load.
    static bool renderBloom(unsigned int context);
    static void clearBloom();
    static const ClPfxRenderData& getRenderData();

    // The four blocking volumes, visited in slot order. A slot from
    // `createAsbestos` is used once a setter has given it a shape; slots
    // outside 0..3 are ignored.
    static constexpr int scNumAsbestos = 4;
    static int createAsbestos();
    static void destroyAsbestos(int slot);
    static void setAsbestosSphere(int slot, const ClVector3d& centre, float radius);
    static void setAsbestosCylinder(int slot, const ClVector3d& centre, float radius);
    static void setAsbestosPlane(int slot, const ClVector3d& point, const ClVector3d& normal);
    // Shortens the move from `from` to `to` at the first surface in its way
    // and returns the end point.
    static ClVector3d& processAsbestos(const ClVector3d& from, ClVector3d& to);
    static void resetAsbestos();
    static const ClAsbestosEntry& getAsbestos(int slot);
};
