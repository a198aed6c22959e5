/*
 * Lets scripts attach trigger volumes to objects, change how a trigger sees AI, and deactivate the
 * enemies inside a box. The attach natives share one path: they read the owner, the shape and six
 * detection flags, then call attach with a lambda that sets up the shape. attach builds the
 * trigger and hands it to ClTriggerManager once the lambda has accepted the shape. Parameters are
 * consumed one after another, so the order of reads must match the letters in the table.
 */
#include <iterator>
#include <new>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/ClMatrix.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClTriggerAttrib.h"
#include "Tarvo/GameAttribs/ClTriggerManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
using Face = ClTriggerAttrib::ClFace;

// The six detection booleans, in flag order 1 to 32.
uint32_t detectionParams()
{
    uint32_t mask = 0;
    // The first boolean gives bit 1, the sixth bit 32: true, false, true, false, false, false
    // gives 1 + 4 = 5. The loop stops when the shift reaches 64, so six values are consumed
    // whatever they hold.
    for (uint32_t bit = 1; bit <= 32; bit <<= 1)
    {
        if (QzScriptParam<bool>())
        {
            mask |= bit;
        }
    }
    return mask;
}

// The array must have room for count elements; each turn consumes one vector parameter.
void pointParams(ClVector3d* points, int count)
{
    for (int i = 0; i < count; ++i)
    {
        points[i] = QzScriptParam<ClVector3d>();
    }
}

// Six points, then six normals.
void faceParams(Face* faces)
{
    for (int i = 0; i < 6; ++i)
    {
        faces[i].mPoint = QzScriptParam<ClVector3d>();
    }
    for (int i = 0; i < 6; ++i)
    {
        faces[i].mNormal = QzScriptParam<ClVector3d>();
    }
}

// Registers a new volume for the owner; nothing without an owner or level memory.
template <typename Init> void attach(ClScriptObj* owner, uint32_t detection, Init init)
{
    // The callers have read all their parameters before this runs, so a missing owner skips the
    // volume but not the reads.
    if (!owner)
    {
        return;
    }
    void* memory = ClMemory::allocate(sizeof(ClTriggerAttrib), 16);
    // Placement new below allocates nothing itself, so the memory has to be tested before the
    // constructor runs on it.
    if (!memory)
    {
        return;
    }
    ClTriggerAttrib* trigger = new (memory) ClTriggerAttrib();
    if (!init(*trigger))
    {
        return;
    }
    trigger->addDetect(detection);
    ClTriggerManager::smManager.addAttribute(trigger, owner, false);
}

void sauAttachTriggerPlane()
{
    ClScriptObj* owner = QzScriptParam<ClScriptObj*>();
    ClVector3d points[4];
    pointParams(points, 4);
    // The lambda holds the local array by reference, which works because attach calls it before
    // returning and does not keep it.
    attach(owner, detectionParams(), [&](ClTriggerAttrib& t) { return t.initPlane(points); });
}

void sauAttachTriggerBox()
{
    ClScriptObj* owner = QzScriptParam<ClScriptObj*>();
    Face faces[6];
    faceParams(faces);
    attach(owner, detectionParams(), [&](ClTriggerAttrib& t) { return t.initBox(faces); });
}

// The box stands on the owner's origin, centred in x and y, turned with it.
void saveGameBoxFaces(const ClMatrix& m, float width, float depth, float height, Face* faces)
{
    // Width and depth are halved but height is not, as the box rises from z = 0: sizes 4, 2 and 3
    // give local corners from (-2, -1, 0) to (2, 1, 3).
    const float a = width * 0.5f;
    const float b = depth * 0.5f;
    ClVector3d c[8];
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i choose the corner: 1 for +x, 2 for +y, 4 for the top. Corner 5 is 4 + 1,
        // so it is (a, -b, height) before the transform.
        c[i] = m.transformCoord(ClVector3d((i & 1) ? a : -a, (i & 2) ? b : -b, (i & 4) ? height : 0.0f));
    }
    // Corner indices of each face, wound so that the cross product points out.
    static constexpr int scFaces[6][3] = {
        {0, 2, 1}, // bottom
        {4, 5, 6}, // top
        {0, 1, 4}, // -y
        {2, 6, 3}, // +y
        {0, 4, 2}, // -x
        {1, 3, 5}, // +x
    };
    for (int i = 0; i < 6; ++i)
    {
        // The first listed corner is the face's point, and the edges to the other two give the
        // normal. For the bottom, 0, 2, 1 gives edges along +y and +x, whose cross product is -z,
        // pointing down.
        const ClVector3d& p = c[scFaces[i][0]];
        ClVector3d n = crossProduct3d(c[scFaces[i][1]] - p, c[scFaces[i][2]] - p);
        normalize3d(n);
        faces[i] = Face{p, n};
    }
}

void sauAttachSaveGameBox()
{
    ClScriptObj* owner = QzScriptParam<ClScriptObj*>();
    const float width = QzScriptParam<float>();
    const float depth = QzScriptParam<float>();
    const float height = QzScriptParam<float>();
    const uint32_t detection = detectionParams();
    // Tested here as well as in attach, because the owner's matrix is read before attach is
    // reached.
    if (!owner)
    {
        return;
    }
    Face faces[6];
    saveGameBoxFaces(owner->mLocation.mMatrix, width, depth, height, faces);
    attach(owner, detection, [&](ClTriggerAttrib& t) { return t.initBox(faces); });
}

void sauAttachTriggerWedge()
{
    ClScriptObj* owner = QzScriptParam<ClScriptObj*>();
    ClVector3d points[6];
    pointParams(points, 6);
    attach(owner, detectionParams(), [&](ClTriggerAttrib& t) { return t.initWedge(points); });
}

void sauDeactivateEnemiesBox()
{
    Face faces[6];
    faceParams(faces);
    ClCharacterObj* next = nullptr;
    for (ClCharacterObj* c = ClCharacterManager::getFirstActiveCharacter(); c; c = next)
    {
        // Deactivation takes the character off the active list.
        next = c->mpNextActiveCharacter;
        // The record must be tested before its faction is read. Possessed characters, those
        // without a record and those of faction 0 stay active even inside the box.
        if (!c->mbPossessed && c->mpEnemyRecord && c->mpEnemyRecord->mFactionID != 0 &&
            ClTriggerAttrib::isInsideBox(faces, c->mLocation.mPosition))
        {
            c->deactivate();
        }
    }
}

void sauAttachTriggerCylinder()
{
    ClScriptObj* owner = QzScriptParam<ClScriptObj*>();
    const ClVector3d base = QzScriptParam<ClVector3d>();
    const float radius = QzScriptParam<float>();
    const float height = QzScriptParam<float>();
    // The flags are the one read made inside the argument list. C++ leaves the order of evaluating
    // arguments open, so the other parameters are read in statements of their own.
    attach(owner, detectionParams(), [&](ClTriggerAttrib& t) { return t.initCylinder(base, radius, height); });
}

void sauSetTriggerDetectableByAi()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const bool visible = QzScriptParam<bool>();
    ClAttribute* found = object ? object->findAttribute(eAttribTrigger) : nullptr;
    if (!found)
    {
        return;
    }
    // The cast relies on the lookup having asked for eAttribTrigger.
    ClTriggerAttrib* trigger = static_cast<ClTriggerAttrib*>(found);
    if (visible)
    {
        trigger->addDetect(ClTriggerAttrib::DETECT_AI_VISIBLE);
    }
    else
    {
        trigger->removeDetect(ClTriggerAttrib::DETECT_AI_VISIBLE);
    }
}

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauAttachTriggerPlane", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovvvvbbbbbb", .mResult = '-', .mpFunc = &sauAttachTriggerPlane},
    {.mpName = "sauAttachTriggerBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovvvvvvvvvvvvbbbbbb", .mResult = '-', .mpFunc = &sauAttachTriggerBox},
    {.mpName = "sauAttachSaveGameBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "offfbbbbbb", .mResult = '-', .mpFunc = &sauAttachSaveGameBox},
    {.mpName = "sauAttachTriggerWedge", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovvvvvvbbbbbb", .mResult = '-', .mpFunc = &sauAttachTriggerWedge},
    {.mpName = "sauDeactivateEnemiesBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvvvvvvvvvvv", .mResult = '-', .mpFunc = &sauDeactivateEnemiesBox},
    {.mpName = "sauAttachTriggerCylinder", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovffbbbbbb", .mResult = '-', .mpFunc = &sauAttachTriggerCylinder},
    {.mpName = "sauSetTriggerDetectableByAi", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &sauSetTriggerDetectableByAi},
};
} // namespace

void QzRegTriggerWrappers()
{
    QzCallLog::record("QzRegTriggerWrappers");
    // The anonymous namespace keeps this table apart from the tables of the same name in the
    // sibling files.
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
