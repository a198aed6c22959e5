/*
 * Defines the constraint types behind one base class, the collision spheres and the manager that
 * hands constraints out by id. The manager calls process through the base class and needs no
 * knowledge of the type; the other hooks do nothing unless a type overrides them. Constraints are
 * grouped by type first and simulation second, which lets one simulation be teleported, or its
 * segments tested for collision, without a walk through all the others. Control points and
 * constraints refer to each other: a constraint holds pointers, and a point holds ids.
 */
#pragma once

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

struct ClControlPoint;

// One id of a constraint that uses a control point.
struct ClConstraintUsedRecord
{
    int mConstraintId = -1;
    ClConstraintUsedRecord* mpNext = nullptr;
};

// Base of all pooled constraints. Instances are reused and not deleted, so destroy marks the end
// of one use, and the destructor plays no part in a release.
class ClConstraintInstance
{
public:
    virtual ~ClConstraintInstance() = default;
    virtual void process(float h) = 0;
    virtual void postTick() {}
    virtual void destroy() {}
    // The three setters return true when the constraint took the value. The base versions refuse
    // it, so a type overrides just the kind of value it has.
    virtual bool setOpenParameterValueInteger(int, int, int) { return false; }
    virtual bool setOpenParameterValueFloat(int, int, float) { return false; }
    virtual bool setOpenParameterValueVector(int, int, ClVector3d) { return false; }
    virtual void teleport(const ClMatrix&) {}
    virtual bool affectsSimulationSubObject(int simulationId, int subObjectId) const;

    // Records this constraint in the point's used list and takes over its simulation.
    void setPoint(ClControlPoint* point);

    // Type and pool index, set once by the manager's initialize and kept through every later use
    // of the slot.
    int mId = -1;
    int mSimulationId = -1;
    ClControlPoint* mpPoint = nullptr;
    // Links in the live list while the constraint is in use, and in the free chain otherwise.
    ClConstraintInstance* mpNext = nullptr;
    ClConstraintInstance* mpPrevious = nullptr;

protected:
    static bool pointMatches(const ClControlPoint* point, int simulationId, int subObjectId);
};

// Keeps two control points at a rest distance. It also serves as the shape that collision tests,
// so a strand without these constraints isn't pushed out of spheres.
class ClSegmentLengthConstraint : public ClConstraintInstance
{
public:
    void process(float h) override;
    bool setOpenParameterValueFloat(int simulationId, int parameterId, float value) override;
    bool affectsSimulationSubObject(int simulationId, int subObjectId) const override;
    void setSegmentLengthParams(float restLength, ClControlPoint* other, int parameterId, float stiffness);

    float mRestLength = 0.0f;
    float mStiffness = 0.0f;
    // Compared with the caller's parameter id before a new rest length is accepted.
    int mParameterId = -1;
    ClControlPoint* mpOtherPoint = nullptr;
};

// A sphere riding on a figure's bone that strands are pushed out of.
class ClConstraintSphere : public ClAttributeObj
{
public:
    static constexpr int scPoolSize = 64;

    static void initialize();
    // Null when all 64 are in use.
    static ClConstraintSphere* add(int group, ClVector3d offset, float radius, int bone, const char* name);
    static void release(ClConstraintSphere* sphere);
    static uint32_t nameHash(const char* name);
    bool isEquivalent(int group, ClVector3d offset, float radius, int bone) const;

    ClVector3d mOffset = ClVector3d(0.0f, 0.0f, 0.0f);
    int mSphereGroup = 0;
    float mRadius = 0.0f;
    int mBoneIndex = -1;
    // Marks the pool slot as taken. The other fields keep their old values after release until add
    // overwrites them.
    bool mbInUse = false;
    // Not owned; the string has to outlive its use here.
    const char* mpOwnerName = nullptr;
    uint32_t mOwnerNameHash = 0;

    static ClConstraintSphere* pConstraintSpherePool[scPoolSize];
    static int sTotalSpheres;
    static int sHashCode;
};

// Pushes the segments of one simulation out of up to 16 spheres. It holds pointers to pooled
// spheres and doesn't own them: releasing the constraint leaves the spheres in use.
class ClCollisionConstraint : public ClConstraintInstance
{
public:
    static constexpr int scMaxSpheres = 16;

    void process(float h) override;
    // Spheres past the 16th are ignored.
    void setCollisionConstraintParams(ClConstraintSphere* sphere, int simulationId);

    int mSphereCount = 0;
    ClConstraintSphere* mapSpheres[scMaxSpheres] = {};
};

// Pins a point to a fixed place in its simulation's space.
class ClStaticAttachmentConstraint : public ClConstraintInstance
{
public:
    void process(float h) override;
    bool setOpenParameterValueVector(int simulationId, int parameterId, ClVector3d value) override;
    void setStaticAttachmentParams(ClVector3d anchor, int simulationId, int parameterId);

    int mParameterId = -1;
    ClVector3d mAnchor = ClVector3d(0.0f, 0.0f, 0.0f);
};

// Makes a point follow a bone through an attachment object that lives inside the constraint.
class ClBoneAttachmentConstraint : public ClConstraintInstance
{
public:
    void process(float h) override;
    void destroy() override;
    void teleport(const ClMatrix& delta) override;
    // The attachment follows the owner's bone from now on.
    void setBoneAttachmentParams(ClAttributeObj* owner, int bone);

    // Points to the member below, so a copied constraint would refer to the attachment object of
    // its source.
    ClAttributeObj* mpAttachmentObject = &mAttributeObjMemory;
    ClAttributeObj mAttributeObjMemory;
};

// Makes two control points meet in one place. The second point is set directly, as there is no
// parameter function for it.
class ClControlPointAttachmentConstraint : public ClConstraintInstance
{
public:
    void process(float h) override;
    bool affectsSimulationSubObject(int simulationId, int subObjectId) const override;

    ClControlPoint* mpOtherPoint = nullptr;
};

// Keeps two segments side by side, mRestDistance apart at their starts. The two points given are
// the starts; the ends are found through the points' own links.
class ClParallelSegmentConstraint : public ClConstraintInstance
{
public:
    void process(float h) override;
    bool affectsSimulationSubObject(int simulationId, int subObjectId) const override;

    ClControlPoint* mpOtherPoint = nullptr;
    float mRestDistance = 0.0f;
};

// The constraints of one type and simulation; new ones go in front.
struct ClConstraintList
{
    int mSimulationId = -1;
    int mCount = 0;
    ClConstraintInstance* mpFirst = nullptr;
    ClConstraintInstance* mpLast = nullptr;

    void initialize(int key);
    void addInstance(ClConstraintInstance* instance);
    bool removeInstance(ClConstraintInstance* instance);
};

// The lists of one type, one for each simulation that has such constraints. Each list is either
// among the first mInUseCount entries of mapInUse or the first mFreeCount of mapFree, so the two
// counts add up to 60.
struct ClConstraintListPool
{
    static constexpr int scListCount = 60;

    void initialize(int type);
    // With every list keyed for another simulation the instance is not listed.
    void addInstance(int simulationId, ClConstraintInstance* instance);
    void removeInstance(ClConstraintInstance* instance);
    ClConstraintList* find(int simulationId) const;

    int mInUseCount = 0;
    ClConstraintList* mapInUse[scListCount] = {};
    int mType = 0;
    int mFreeCount = 0;
    ClConstraintList* mapFree[scListCount] = {};
    ClConstraintList maLists[scListCount];

    static int sMaxNumConstraintLists;
    static int sMaxConstraintType;
};

// Every constraint of every simulation in fixed pools by type, relaxed in four
// passes a frame.
class ClConstraintManager
{
public:
    // Type codes come from callers and data: every int is a value, so the
    // range checks see it.
    enum ConstraintType : int
    {
        eSegmentLength = 0,
        eCollision = 1,
        eStaticAttachment = 2,
        eUnused = 3,
        eBoneAttachment = 4,
        eControlPointAttachment = 5,
        eParallelSegment = 6,
        eTypeCount = 7,
    };
    static constexpr int scUsedRecordCount = 928;
    // Indexed by ConstraintType, so the order must match the enum. A limit may not exceed 65536,
    // as the index has 16 bits in the id.
    static constexpr int scPoolLimits[eTypeCount] = {512, 160, 64, 0, 64, 64, 32};

    static int typeOfId(int id) { return id >> 16; }

    // Has to run before the first getConstraint: until then the free chains are empty and every
    // request gets null.
    static void initialize();
    // Null for a refused type or an empty pool; callers skip the constraint.
    static ClConstraintInstance* getConstraint(int simulationId, ConstraintType type, int& id);
    static ClSegmentLengthConstraint* getNewSegmentLengthConstraint(int simulationId, int& id);
    static ClCollisionConstraint* getNewCollisionConstraint(int simulationId, int& id);
    static ClStaticAttachmentConstraint* getNewStaticAttachmentConstraint(int simulationId, int& id);
    static ClBoneAttachmentConstraint* getNewBoneAttachmentConstraint(int simulationId, int& id);
    static void releaseConstraint(int id);
    static ClConstraintInstance* getConstraintById(int id);
    static ClConstraintList* getConstraintListByTypeAndSim(ConstraintType type, int simulationId);
    static ClConstraintUsedRecord* getConstraintUsedRecord();
    static void freeConstraintUsedRecord(ClConstraintUsedRecord* record);
    // Passes a jump of the simulation on to its constraints, so attached objects move with it.
    static void simulationTeleport(int simulationId, const ClMatrix& delta);
    static void tick(float dt);

    // Neither this nor the next function checks the type, which must be from 0 to 6.
    static int getInUseCount(int type) { return smaConstraintsInUseCount[type]; }
    static int getMaxUsedCount(int type) { return smaMaxConstraintsUsedCount[type]; }

private:
    static ClConstraintInstance* instanceAt(int type, int index);

    static ClSegmentLengthConstraint* smaSegmentLengthConstraintPool;
    static ClCollisionConstraint* smaCollisionConstraintPool;
    static ClStaticAttachmentConstraint* smaStaticAttachmentConstraintPool;
    static ClBoneAttachmentConstraint* smaBoneAttachmentConstraintPool;
    static ClControlPointAttachmentConstraint* smaControlPointAttachmentConstraintPool;
    static ClParallelSegmentConstraint* smaParallelSegmentConstraintPool;
    static ClConstraintInstance* smapFreeConstraintRoot[eTypeCount];
    static int smaConstraintsInUseCount[eTypeCount];
    static int smaMaxConstraintsUsedCount[eTypeCount];
    static ClConstraintListPool smaConstraintLists[eTypeCount];
    static ClConstraintUsedRecord smaConstraintUsedRecordPool[scUsedRecordCount];
    static ClConstraintUsedRecord* smpFreeConstraintUsedRecordRoot;
};
