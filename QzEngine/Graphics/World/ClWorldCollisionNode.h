#pragma once
#include <cstdint>

#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Graphics/World/ClNodeObjectList.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/QzBEMath.h"

class ClAttribute;
struct ClMatrix;
struct ClCollisionArg;
struct ClOBBCollisionArg;
struct ClCollisionIntersectionArg;

// A node's static triangles, attached while their chunk is resident.
struct ClWorldCollisionData
{
    QzBE<int32_t> mCollisionTriangleCount;
    QzBE<uint32_t> mNodeID;
    QzBE<uint32_t> mRepresentedCollisionFlags;
    QzBEAddr<ClCollisionTriangle> mpCollisionTriangle;

    void correctPointers();
    // Collision data of prop binaries: offsets from `base`.
    void correctPointers(unsigned base);
    // Each taking-part triangle's moving-point test from the query's position
    // along its delta; a hit nearer than the query's sets the query's result
    // (with `sector`). True when this record improved the query.
    bool isPointCollision(ClCollisionArg& arg, int sector) const;
    int getSectorIndex() const { return int32_t(mNodeID.get()) >> 16; }
    // The box of every vertex; (0, 0, 0) twice without triangles.
    void getMinMax(ClVector3d& minimum, ClVector3d& maximum) const;
    // The largest distance of a vertex from the origin.
    void getBoundingRadius(float& radius) const;
    // The ellipsoid and box tests; the matrix, when given, places the
    // triangles of the ellipsoid tests (the box test takes them as they are).
    // Penetration: the first triangle the ellipsoid at the query's end
    // overlaps. Sweep: the earliest contact before the query's best. Box:
    // every overlapped triangle, with at most 16 contacts kept.
    bool isEllipsoidPenetrating(ClCollisionArg& arg, const ClMatrix* placement) const;
    bool isSweptEllipsoidCollision(ClCollisionArg& arg, const ClMatrix* placement) const;
    bool isOBBPenetrating(ClOBBCollisionArg& arg, const ClMatrix* placement) const;
};
static_assert(sizeof(ClWorldCollisionData) == 16);

struct ClHangingEdgeData
{
    QzBE<uint32_t> mNodeID;
    QzBE<int32_t> mEdgeCount;
    QzBEAddr<ClWorld::ClHangingEdge> mpEdge; // mEdgeCount edges
    QzBE<uint32_t> mPadding;

    void correctPointers();
    int getSectorIndex() const { return int32_t(mNodeID.get()) >> 16; }
    // The hang query (point in mEndPosition, reach in mRadius) takes the edge
    // when it is nearer than what the query holds.
    static void isHangableCollision(ClWorld::ClHangingEdge* edge, ClCollisionArg& arg);
    // Moves the point onto the edge; nothing when it lies beyond either end.
    static void snapOntoHangingEdge(ClWorld::ClHangingEdge* edge, ClVector3d& point);
};
static_assert(sizeof(ClHangingEdgeData) == 16);

// A node of a sector's collision tree, in the world file. Besides the static
// triangles it is the spatial index of moving objects: every collision and draw
// attribute registers in the smallest node that holds it, and every node counts
// what is registered below it.
class ClWorldCollisionNode
{
public:
    static constexpr int scMaxChildren = 8;

    QzBEVector3d mMinimum;
    QzBEVector3d mMaximum;
    QzBEAddr<ClWorldCollisionNode> mapChildNode[scMaxChildren];
    QzBEAddr<ClWorldCollisionNode> mpParentNode;
    QzBE<int32_t> mChildNodeCount;
    uint8_t maPadding72[8];
    QzBE<uint32_t> mNodeID; // sector index in the upper 16 bits
    QzBEAddr<ClWorldCollisionData> mpCollisionData;
    uint8_t maPadding88[4];
    QzBEAddr<ClHangingEdgeData> mpHangingEdgeData;
    QzBEAddr<ClNodeObjectList::ClListElement> mpCollisionRoot;
    QzBEAddr<ClNodeObjectList::ClListElement> mpCollisionTail;
    QzBEAddr<ClNodeObjectList::ClListElement> mpDrawRoot;
    QzBEAddr<ClNodeObjectList::ClListElement> mpDrawTail;
    QzBE<int32_t> mRegisteredCollisionCount;
    QzBE<int32_t> mChildNodesCollisionCount;
    QzBE<int32_t> mRegisteredDrawCount;
    QzBE<int32_t> mChildNodesDrawCount;

    void initialize() {}
    void correctPointersRecursive();

    // Registers `attribute` in this node and returns its element id; an id of 0
    // or more only replaces the element's attribute. -1 when the pool is empty.
    int registerObject(int id, ClAttribute* attribute);
    void unregisterObject(int id, ClAttribute* attribute);
    // No object registered here or below, as when the world was loaded: the
    // node object list's pool is new and the old one's elements are gone.
    void emptyObjectLists();
    void emptyObjectListsRecursive();

    // Depth first, children in order: the node with `id`, or null.
    ClWorldCollisionNode* getNode(uint32_t id);
    bool attachCollisionDataRecursive(ClWorldCollisionData* data);
    bool attachHangingEdgeDataRecursive(ClHangingEdgeData* data);

    // A walk's start: no contact yet, the best fraction far away.
    static void beginCollision(ClCollisionArg& arg, int);
    static void beginCollision(ClOBBCollisionArg& arg);
    static void endCollision() {}
    // Walks of this node's subtree, pruned by the grown node boxes unless
    // forced: the nodes' triangles when `world` is set, the registered
    // collision objects that take part when `objects` is set.
    // Penetration stops at the first node that reports one.
    void isEllipsoidPenetratingRecursive(bool force, ClCollisionArg& arg, bool world, bool objects);
    void isSweptEllipsoidCollisionRecursive(bool force, ClCollisionArg& arg, bool world, bool objects);
    void isPointCollisionRecursive(bool force, ClCollisionArg& arg, bool world, bool objects);
    void isOBBPenetratingRecursive(bool force, ClOBBCollisionArg& arg, bool world, bool objects);
    // Every hanging edge of the subtree, unpruned.
    void isHangableCollisionRecursive(ClCollisionArg& arg);
    // The objects a moving sphere or point meets; subtrees with no objects
    // registered below are skipped.
    void isSphereIntersectionRecursiveObject(bool force, ClCollisionIntersectionArg& arg);
    void isPointIntersectionRecursiveObject(bool force, ClCollisionIntersectionArg& arg);

    // The node's box grown by 0.1 + radius meets the segment.
    bool isLineInside(const ClVector3d& start, const ClVector3d& end, float radius) const;

    static ClWorldCollisionNode* getLastEllipsoidCollisionNode() { return spLastEllipsoidCollisionNode; }
    static void setLastEllipsoidCollisionNode(ClWorldCollisionNode*) { spLastEllipsoidCollisionNode = nullptr; }
    static ClWorldCollisionNode* spLastEllipsoidCollisionNode;
};
static_assert(sizeof(ClWorldCollisionNode) == 128);

// The separating-axis test of a segment (start and delta) against a box;
// touching counts.
bool QzIsLineIntersection(ClVector3d start, ClVector3d delta, ClVector3d minimum, ClVector3d maximum);
