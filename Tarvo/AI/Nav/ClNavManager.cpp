/*
 * Checks a navigation file as a whole, then publishes static pointers into it and builds one
 * ClNavMesh per mesh block. setup runs the checks in file order, since each count gives the place
 * of the next part, and allocates from ClMemory only after they pass. The queries below it read
 * the published statics and answer null, -1, 0 or false for bad arguments or when nothing is
 * loaded. Link states are written into the file image itself, hole states into a separate array.
 */
#include "Tarvo/AI/Nav/ClNavManager.h"

#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "QzEngine/Assets/ClNavMeshAsset.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClImageCheck.h"
#include "QzMachine/Memory/ClMemory.h"

int ClNavManager::sNumNavMeshes = 0;
ClNavMesh* ClNavManager::sapNavMeshes = nullptr;
QzBE<uint32_t>* ClNavManager::sapNavMeshDataOffsets = nullptr;
ClNavMeshBounds* ClNavManager::sapNavMeshBounds = nullptr;
int ClNavManager::sNumIntermeshEntries = 0;
ClIntermeshEntry* ClNavManager::sapIntermeshEntries = nullptr;
int ClNavManager::sNextMeshTableDimension = 0;
QzBE<int32_t>* ClNavManager::sapNextMeshTable = nullptr;
int ClNavManager::sNumDynamicMeshHoles = 0;
int* ClNavManager::sapDynamicMeshHoles = nullptr;
const ClNavMeshAsset* ClNavManager::spNavAsset = nullptr;
bool ClNavManager::sNavMeshLoaded = false;

namespace
{
// Above this T², T × T no longer fits an int.
constexpr int64_t scMaxTriangles = 46340;

// A field the caller has checked inside (offset 0 included: a block offset may
// name the header, whose magic then fails the id check).
uint32_t readU32(const ClImageCheck& check, uint64_t offset)
{
    return reinterpret_cast<const QzBE<uint32_t>*>(check.view().base() + offset)->get();
}

// The offsets of the header's parts, from N, E and D.
struct Layout
{
    // With N = 2, E = 1 and D = 2: bounds at 20, link count at 68, links at 72, dimension at 116,
    // next-mesh table at 120, hole count at 136.
    uint64_t bounds, linkCount, links, dimension, nextMesh, holeCount;
};

// Whether any exit lies outside -1..2: each exit + 1 as a byte must leave the
// high six bits clear. One pass without an early exit, kept out of line: the
// compiler vectorises it only on its own, and T² bytes are most of the file.
[[gnu::noinline]] bool anyExitOutOfRange(const uint8_t* bytes, uint64_t count)
{
    uint8_t bits = 0;
    for (uint64_t i = 0; i < count; ++i)
    {
        bits |= static_cast<uint8_t>(bytes[i] + 1u);
    }
    // The valid exits -1..2 become 0..3 and use only the low two bits. An exit of 3 becomes 4, and
    // -2 becomes 0xFF, so either leaves a high bit set.
    return (bits & 0xFCu) != 0;
}

// Walks one mesh block: every count inside the asset, every adjacency and exit
// in range. `counts` receives each variant's T.
bool checkMesh(const ClImageCheck& check, uint32_t mesh, uint32_t start, int dimension,
               std::array<int, ClNavMesh::scMaxVariants>& counts)
{
    // Covers the id and the hole count, the two fields read before the next range check.
    if (!check.inside(start, 2, 4))
    {
        return check.fail("nav mesh %u: block offset 0x%x lies outside", mesh, start);
    }
    const int32_t id = static_cast<int32_t>(readU32(check, start));
    if (id < 1 || id > dimension)
    {
        return check.fail("nav mesh %u: id %d at 0x%x is not in 1..%d", mesh, id, start, dimension);
    }
    const int32_t holes = static_cast<int32_t>(readU32(check, start + 4));
    // Must pass before the count is used as a shift: three holes give 1 << 3 = 8 variants, one for
    // each combination.
    if (holes < 0 || holes > ClNavMesh::scMaxHoles)
    {
        return check.fail("nav mesh %u: hole count %d at 0x%x is not in 0..3", mesh, holes, start + 4);
    }
    uint64_t at = uint64_t(start) + 8;
    if (!check.inside(at, uint64_t(holes), 4))
    {
        return check.fail("nav mesh %u: hole ids at 0x%llx lie outside", mesh, static_cast<unsigned long long>(at));
    }
    at += 4ull * uint64_t(holes);
    for (int v = 0; v < (1 << holes); ++v)
    {
        if (!check.inside(at, 1, 4))
        {
            return check.fail("nav mesh %u: variant %d count at 0x%llx lies outside", mesh, v,
                              static_cast<unsigned long long>(at));
        }
        const int32_t count = static_cast<int32_t>(readU32(check, at));
        const uint64_t tris = at + 4;
        // Per triangle 60 bytes of record and 12 of neighbours, then the T × T exits: T = 10 needs
        // 720 + 100 = 820 bytes.
        const uint64_t bytes = 72ull * uint64_t(count) + uint64_t(count) * uint64_t(count);
        // The sign and the upper limit are tested first, so the byte total made from a negative
        // count never reaches the range check.
        if (count < 0 || count > scMaxTriangles || !check.inside(tris, bytes, 1))
        {
            return check.fail("nav mesh %u: variant %d triangle count %d at 0x%llx does not fit", mesh, v, count,
                              static_cast<unsigned long long>(at));
        }
        counts[size_t(v)] = count;
        const uint64_t adj = tris + 60ull * uint64_t(count);
        for (uint64_t i = 0; i < 3ull * uint64_t(count); ++i)
        {
            const int32_t next = static_cast<int32_t>(readU32(check, adj + 4 * i));
            // Only the upper bound is tested; a negative neighbour passes.
            if (next >= count)
            {
                return check.fail("nav mesh %u: variant %d neighbour %d at 0x%llx is not below %d", mesh, v, next,
                                  static_cast<unsigned long long>(adj + 4 * i), count);
            }
        }
        const uint64_t exits = adj + 12ull * uint64_t(count);
        const auto* entry = reinterpret_cast<const int8_t*>(check.view().base() + exits);
        const uint64_t cells = uint64_t(count) * uint64_t(count);
        // The culprit is looked for only when there is one.
        const bool bad = anyExitOutOfRange(reinterpret_cast<const uint8_t*>(entry), cells);
        // Runs only after the fast pass has failed, to find the offset for the message.
        for (uint64_t i = 0; bad && i < cells; ++i)
        {
            if (entry[i] < -1 || entry[i] > 2)
            {
                return check.fail("nav mesh %u: variant %d exit %d at 0x%llx is not in -1..2", mesh, v, entry[i],
                                  static_cast<unsigned long long>(exits + i));
            }
        }
        // The next variant follows without padding. With T = 3 the exits take 9 bytes, so its
        // count can start at an odd offset.
        at = exits + uint64_t(count) * uint64_t(count);
    }
    return true;
}

// A link's triangle is -1 or below T in every variant of the first mesh with
// its id; a link to a mesh that is not there is left for the queries, which
// find no mesh.
bool checkLinkTri(const ClImageCheck& check, uint32_t offset, const char* end, int tri, const int* counts, int variants)
{
    // The smallest variant sets the limit: with counts 12 and 10, triangle 10 fails. Null counts,
    // meaning the link's mesh was not found, skip the loop.
    for (int v = 0; tri != -1 && counts && v < variants; ++v)
    {
        if (tri < 0 || tri >= counts[v])
        {
            return check.fail("nav link at 0x%x: %s triangle %d is not below %d", offset, end, tri, counts[v]);
        }
    }
    return true;
}
} // namespace

// Drops the pointers and counts without freeing what they refer to. setup uses it both to start
// from an empty state and to withdraw a half-built one.
void ClNavManager::initialize()
{
    sNumNavMeshes = 0;
    sapNavMeshes = nullptr;
    sapNavMeshDataOffsets = nullptr;
    sapNavMeshBounds = nullptr;
    sNumIntermeshEntries = 0;
    sapIntermeshEntries = nullptr;
    sNextMeshTableDimension = 0;
    sapNextMeshTable = nullptr;
    sNumDynamicMeshHoles = 0;
    sapDynamicMeshHoles = nullptr;
    spNavAsset = nullptr;
    sNavMeshLoaded = false;
}

void ClNavManager::setup(const ClNavMeshAsset* asset)
{
    const ClNavMeshAsset* previous = asset;
    initialize();
    // Set after the reset, which clears it, and kept even when a check below fails. It tells which
    // asset was given last; sNavMeshLoaded tells whether it can be used.
    spNavAsset = previous;
    if (!asset || !asset->getData())
    {
        return;
    }
    const ClImageView& view = asset->getView();
    ClImageCheck check(view, nullptr);
    // Twelve bytes cover the magic, the version and the mesh count, so the two reads that follow
    // need no check of their own.
    if (!check.inside(0, 3, 4) || std::memcmp(view.base(), scNavHeaderMagic, 4) != 0)
    {
        ClDevConsole::printf("{rERROR:} Header Magic Value mismatch on Nav Mesh data.  Expected '%s'\n",
                             scNavHeaderMagic);
        return;
    }
    const uint32_t version = readU32(check, 4);
    if (version != scNavVersion)
    {
        ClDevConsole::printf("{rERROR:} Version mismatch on Nav Mesh data.  Expected %#.8x, got %#.8x!\n",
                             scNavVersion, version);
        return;
    }
    const uint32_t meshes = readU32(check, 8);
    // A file without meshes is no error, but it leaves the manager unloaded.
    if (meshes == 0)
    {
        return;
    }
    Layout layout{};
    layout.bounds = 12 + 4ull * meshes;
    layout.linkCount = layout.bounds + 24ull * meshes;
    // Each mesh has a 4-byte block offset and 24 bytes of bounds, 28 in all. The link count right
    // after them is checked separately before it is read.
    if (!check.inside(12, meshes, 28) || !check.inside(layout.linkCount, 1, 4))
    {
        check.fail("nav mesh count %u at 0x8 does not fit", meshes);
        return;
    }
    const uint32_t links = readU32(check, layout.linkCount);
    layout.links = layout.linkCount + 4;
    layout.dimension = layout.links + 44ull * links;
    if (!check.inside(layout.links, links, 44) || !check.inside(layout.dimension, 1, 4))
    {
        check.fail("nav link count %u at 0x%llx does not fit", links, static_cast<unsigned long long>(layout.linkCount));
        return;
    }
    const uint32_t dimension = readU32(check, layout.dimension);
    layout.nextMesh = layout.dimension + 4;
    // The second range check covers the hole count behind the table, which is read next.
    if (dimension > 0xFFFFu || !check.inside(layout.nextMesh, uint64_t(dimension) * dimension, 4) ||
        !check.inside(layout.nextMesh + 4ull * dimension * dimension, 1, 4))
    {
        check.fail("nav next-mesh dimension %u at 0x%llx does not fit", dimension,
                   static_cast<unsigned long long>(layout.dimension));
        return;
    }
    layout.holeCount = layout.nextMesh + 4ull * dimension * dimension;
    const uint32_t holeCount = readU32(check, layout.holeCount);
    // The file holds this count but no states for it, so no range check bounds it. The limit keeps
    // the size of the state array within 31 bits.
    if (holeCount > 0x7FFFFFFFu / sizeof(int))
    {
        check.fail("nav hole count %u at 0x%llx is too large", holeCount,
                   static_cast<unsigned long long>(layout.holeCount));
        return;
    }

    // Host scratch for the link checks: the first mesh of each id, and each
    // mesh's triangle counts. N fits in the file, so this is bounded by its size.
    std::vector<std::array<int, ClNavMesh::scMaxVariants>> counts(meshes);
    std::vector<int> variants(meshes);
    // One slot more than the dimension, so that ids 1..D index it directly; slot 0 stays -1.
    std::vector<int> firstOfID(size_t(dimension) + 1, -1);
    const auto* offsets = reinterpret_cast<const QzBE<uint32_t>*>(view.base() + 12);
    for (uint32_t m = 0; m < meshes; ++m)
    {
        // Has to come before the reads below: it proves that the id fits firstOfID and that the
        // hole count is a small shift.
        if (!checkMesh(check, m, offsets[m].get(), static_cast<int>(dimension), counts[m]))
        {
            return;
        }
        const auto id = readU32(check, offsets[m].get());
        variants[m] = 1 << readU32(check, uint64_t(offsets[m].get()) + 4);
        // With duplicate ids the first mesh wins, as in the forward scan of getNavMeshFromID, so
        // links are checked against the mesh that the lookup returns.
        if (firstOfID[id] < 0)
        {
            firstOfID[id] = static_cast<int>(m);
        }
    }
    auto* linkRecords = reinterpret_cast<ClIntermeshEntry*>(view.base() + layout.links);
    for (uint32_t e = 0; e < links; ++e)
    {
        const ClIntermeshEntry& link = linkRecords[e];
        const auto at = static_cast<uint32_t>(layout.links + 44ull * e);
        // Gives -1 both for an id outside the table and for one that no mesh carries; the calls
        // below then pass null counts.
        const auto meshOf = [&](int id) { return id >= 1 && uint32_t(id) <= dimension ? firstOfID[size_t(id)] : -1; };
        const int from = meshOf(link.mFromID);
        const int to = meshOf(link.mToID);
        if (!checkLinkTri(check, at, "from", link.mFromTriIndex, from < 0 ? nullptr : counts[size_t(from)].data(),
                          from < 0 ? 0 : variants[size_t(from)]) ||
            !checkLinkTri(check, at, "to", link.mToTriIndex, to < 0 ? nullptr : counts[size_t(to)].data(),
                          to < 0 ? 0 : variants[size_t(to)]))
        {
            return;
        }
    }
    // Keeps the byte size of the mesh array within 32 bits.
    if (uint64_t(meshes) * sizeof(ClNavMesh) > 0xFFFFFFFFull)
    {
        check.fail("nav mesh count %u at 0x8 is too large", meshes);
        return;
    }

    void* block = ClMemory::allocate(meshes * sizeof(ClNavMesh), 16);
    int* holeStates = holeCount > 0 ? static_cast<int*>(ClMemory::allocate(holeCount * sizeof(int), 16)) : nullptr;
    if (!block || (holeCount > 0 && !holeStates))
    {
        ClDevConsole::printf("{rERROR:} Out of memory setting up %u nav meshes\n", meshes);
        return;
    }
    auto* navMeshes = static_cast<ClNavMesh*>(block);
    for (uint32_t m = 0; m < meshes; ++m)
    {
        // The block is raw memory, so each mesh is constructed in place before its methods are
        // called.
        new (&navMeshes[m]) ClNavMesh();
    }
    for (uint32_t h = 0; h < holeCount; ++h)
    {
        holeStates[h] = 0;
    }
    // Published before the meshes are set up, because the loop below reads offsets and bounds
    // through these members. sNavMeshLoaded is still false meanwhile, so getNavMeshHoleState
    // answers 0 and getMetrics fails.
    sNumNavMeshes = static_cast<int>(meshes);
    sapNavMeshes = navMeshes;
    // This pointer and those to the bounds, links and next-mesh table refer to the asset's own
    // bytes, not to copies. The asset's data must outlive every use of them.
    sapNavMeshDataOffsets = reinterpret_cast<QzBE<uint32_t>*>(view.base() + 12);
    sapNavMeshBounds = reinterpret_cast<ClNavMeshBounds*>(view.base() + layout.bounds);
    sNumIntermeshEntries = static_cast<int>(links);
    sapIntermeshEntries = links > 0 ? linkRecords : nullptr;
    sNextMeshTableDimension = static_cast<int>(dimension);
    sapNextMeshTable = reinterpret_cast<QzBE<int32_t>*>(view.base() + layout.nextMesh);
    sNumDynamicMeshHoles = static_cast<int>(holeCount);
    sapDynamicMeshHoles = holeStates;
    for (uint32_t m = 0; m < meshes; ++m)
    {
        ClVector3d min(sapNavMeshBounds[m].mMin);
        ClVector3d max(sapNavMeshBounds[m].mMax);
        navMeshes[m].initialize();
        if (!navMeshes[m].setup(view.base() + sapNavMeshDataOffsets[m].get(), min, max))
        {
            ClDevConsole::printf("{rERROR:} Out of memory setting up nav mesh %u\n", m);
            // One failed mesh withdraws them all, so queries find no partly built set. The reset
            // also clears spNavAsset, which is why it is assigned again.
            initialize();
            spNavAsset = asset;
            return;
        }
    }
    // Set last, once every mesh is ready.
    sNavMeshLoaded = true;
}

bool ClNavManager::getMetrics(int& meshes, int& links, int& triangles)
{
    // The outputs are left untouched on failure, so callers must test the result before using
    // them.
    if (!sNavMeshLoaded)
    {
        return false;
    }
    meshes = sNumNavMeshes;
    links = sNumIntermeshEntries;
    triangles = 0;
    for (int m = 0; m < sNumNavMeshes; ++m)
    {
        // The total comes from each mesh's getNumTris at the time of the call.
        triangles += sapNavMeshes[m].getNumTris();
    }
    return true;
}

// A linear scan over the ids the meshes hold. Ids start at 1 and need not follow the array order,
// so an id is no index for getNavMesh.
ClNavMesh* ClNavManager::getNavMeshFromID(int id)
{
    for (int m = 0; m < sNumNavMeshes; ++m)
    {
        if (sapNavMeshes[m].mNavMeshID == id)
        {
            return &sapNavMeshes[m];
        }
    }
    return nullptr;
}

ClNavMesh* ClNavManager::getNavMesh(int index)
{
    return index >= 0 && index < sNumNavMeshes ? &sapNavMeshes[index] : nullptr;
}

// The entry returned lies in the asset's image, so writing through it changes the loaded data.
ClIntermeshEntry* ClNavManager::getIntermeshEntry(int link)
{
    return link >= 0 && link < sNumIntermeshEntries ? &sapIntermeshEntries[link] : nullptr;
}

int ClNavManager::getNextMeshID(int from, int to)
{
    if (!sapNextMeshTable || from < 1 || to < 1 || from > sNextMeshTableDimension || to > sNextMeshTableDimension)
    {
        return -1;
    }
    // One row per starting mesh, with ids counted from 1: for D = 3, from 2 to 3 reads element 1 *
    // 3 + 2 = 5.
    return sapNextMeshTable[(from - 1) * sNextMeshTableDimension + (to - 1)];
}

void ClNavManager::setLinkState(int link, int state)
{
    if (link >= 0 && link < sNumIntermeshEntries && sapIntermeshEntries)
    {
        // Any state but 0 is stored as 1. The write goes into the asset's image and setup does not
        // reset it, so it lasts as long as that image does.
        sapIntermeshEntries[link].mEnabled = state != 0 ? 1 : 0;
    }
}

void ClNavManager::setNavmeshHoleState(int hole, int state)
{
    if (sNavMeshLoaded && sapDynamicMeshHoles && hole >= 0 && hole < sNumDynamicMeshHoles)
    {
        // Stored as given, not reduced to 0 or 1 like a link's state. Each setup that allocates
        // the array starts its holes at 0 again.
        sapDynamicMeshHoles[hole] = state;
    }
}

int ClNavManager::getNavMeshHoleState(int hole)
{
    if (sNavMeshLoaded && sapDynamicMeshHoles && hole >= 0 && hole < sNumDynamicMeshHoles)
    {
        return sapDynamicMeshHoles[hole];
    }
    // An unknown hole and an unloaded manager give the same answer as a hole whose state is 0.
    return 0;
}
