/*
 * Checks a model binary in memory and turns its stored offsets into console addresses in place.
 * Loading verifies the image, relocates it, then verifies it again; an image already relocated
 * needs only the first pass. Verification walks from the header through shader instances, meshes,
 * pieces and vertex streams to the shadow mesh and stops at the first record that does not fit.
 * The piece accessors find texture coordinates and morph deltas by the same 32-byte rounding that
 * the check applies, so the two must change together.
 */
#include "QzEngine/Graphics/Ruvo/ClModelBin.h"

#include <type_traits>

#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderInstance.h"
#include "QzMachine/Memory/ClImageCheck.h"

namespace
{
// Rounds up to a multiple of 32: 33 becomes 64, while 64 stays 64.
constexpr uint32_t align32(uint64_t value)
{
    return static_cast<uint32_t>((value + 31u) & ~uint64_t(31u));
}

// The stored state decides how every reference is read, so it is looked up before the checker
// exists. A view without room for the header counts as not relocated.
bool fixedUp(const ClImageView& view)
{
    const ClModelBin* model = view.at<ClModelBin>(0);
    return model && model->mFixupState.get() == ClModelBin::scFixedUp;
}

// Reads the binary's references either as offsets (before the fix-up) or as
// the console addresses the fix-up wrote, and checks them against the image.
class ClModelCheck
{
public:
    // The last argument of mCheck is zero while references are offsets and the image's console
    // address once they are relocated, which lets the same checks serve both passes of load.
    explicit ClModelCheck(const ClImageView& view)
        : mCheck(view, nullptr, fixedUp(view) ? view.address() : 0), mView(mCheck.view())
    {
    }

    // The offset of a reference to `count` records of `size` bytes; false when
    // they do not lie inside the image (a null reference holds no records).
    bool array(uint32_t raw, uint64_t count, uint32_t size, uint32_t& offset) const
    {
        offset = mCheck.offset(raw);
        // An empty array may have a null reference, but a non-null one must still point into the
        // image, since the fix-up relocates it whatever its count. A null reference with a
        // non-zero count fails.
        return count == 0 ? raw == 0 || mCheck.inside(offset, 0, size) : raw != 0 && mCheck.inside(offset, count, size);
    }
    // Callers for which zero records are legal test the count together with the pointer, so a null
    // result counts as a failure only when records were expected.
    template <typename T> const T* records(uint32_t raw, uint64_t count) const
    {
        return mCheck.referenced<const T>(raw, count);
    }
    // The offset at which an array starts on the next 32-byte boundary of console memory.
    uint32_t aligned(uint64_t offset) const { return align32(mView.address() + offset) - mView.address(); }

    // Must stay declared before mView, whose initialiser calls mCheck.view(): members are
    // initialised in the order of declaration.
    const ClImageCheck mCheck;
    const ClImageView& mView;
};

// Each step relies on the one before: the bone count is bounded before the table is read, and the
// streams are located before their vertices. The numbers m and p serve only the messages.
bool verifyPiece(const ClModelCheck& check, const ClModelBin& model, uint32_t m, uint32_t p, const ClModelPiece& piece,
                 uint16_t meshTargets)
{
    const ClImageView& view = check.mView;
    const uint32_t bones = piece.mNumBones;
    const uint32_t targets = piece.mNumMorphTargets;
    if (bones == 0 || bones > ClModelPiece::scMaxBones)
    {
        return view.fail("mesh %u piece %u has %u bones (1 to %u)", m, p, bones, ClModelPiece::scMaxBones);
    }
    // The first piece sets the target count for its mesh. It is compared with itself, so for that
    // piece only the upper limit can fail.
    if (targets > ClModelPiece::scMaxMorphTargets || targets != meshTargets)
    {
        return view.fail("mesh %u piece %u has %u morph targets (its mesh numbers %u, at most %u)", m, p, targets,
                         meshTargets, ClModelPiece::scMaxMorphTargets);
    }
    const uint8_t* table = check.records<uint8_t>(piece.mpBoneTable.raw(), bones);
    if (!table)
    {
        return view.fail("mesh %u piece %u: bone table outside the model", m, p);
    }
    for (uint32_t b = 0; b < bones; ++b)
    {
        if (table[b] >= model.mNumBonesLOD0.get())
        {
            return view.fail("mesh %u piece %u: bone %u is skeleton bone %u of %u", m, p, b, table[b],
                             model.mNumBonesLOD0.get());
        }
    }
    // One stream more than there are targets: a piece with 12 targets needs 13 records, and one
    // without targets still needs one.
    const ClModelVertexStream* streams = check.records<ClModelVertexStream>(piece.mpStreams.raw(), targets + 1);
    if (!streams)
    {
        return view.fail("mesh %u piece %u: %u vertex streams outside the model", m, p, targets + 1);
    }
    for (uint32_t s = 0; s <= targets; ++s)
    {
        const ClModelVertexStream& stream = streams[s];
        const uint64_t n = stream.mNumVertices;
        uint32_t list = 0;
        if (!check.array(stream.mpDisplayList.raw(), stream.mDisplayListSize, 1, list))
        {
            return view.fail("mesh %u piece %u stream %u: display list of %u bytes outside the model", m, p, s,
                             stream.mDisplayListSize.get());
        }
        uint32_t block = 0;
        // Only the first stream is drawn; the others are relocated and must lie inside.
        if (!check.array(stream.mpVertices.raw(), s == 0 ? n : 0, sizeof(ClModelSkinnedVertex), block))
        {
            return view.fail("mesh %u piece %u stream %u: %llu vertices outside the model", m, p, s,
                             static_cast<unsigned long long>(n));
        }
        if (s != 0 || n == 0)
        {
            continue;
        }
        // Follows the layout that texCoords and morphDeltas compute. With the image on a 32-byte
        // boundary, block 64 and 3 vertices, the vertices end at 196, texture coordinates run from
        // 224 to 248, and the first target's deltas from 256 to 292.
        uint64_t end = check.aligned(uint64_t(block) + n * sizeof(ClModelSkinnedVertex)) + n * 8;
        for (uint32_t t = 0; t < targets; ++t)
        {
            end = check.aligned(end) + n * 12;
        }
        if (end > view.size())
        {
            return view.fail("mesh %u piece %u: texture coordinates and %u morph deltas of %llu vertices outside "
                             "the model",
                             m, p, targets, static_cast<unsigned long long>(n));
        }
        const ClModelSkinnedVertex* vertices = reinterpret_cast<const ClModelSkinnedVertex*>(view.base() + block);
        for (uint64_t v = 0; v < n; ++v)
        {
            // All four indices must be valid, even where the weight is zero, because the weights
            // are not consulted. They index the piece's own bone table, not the skeleton.
            for (uint8_t index : vertices[v].maBoneIndex)
            {
                if (index >= bones)
                {
                    return view.fail("mesh %u piece %u vertex %llu: bone index %u of %u", m, p,
                                     static_cast<unsigned long long>(v), index, bones);
                }
            }
        }
    }
    return true;
}

// A model without a shadow passes. Otherwise the three arrays are located first, since the loops
// below read them and compare their indices with the counts.
bool verifyShadow(const ClModelCheck& check, const ClModelBin& model)
{
    const ClImageView& view = check.mView;
    if (model.mpShadow.raw() == 0)
    {
        return true;
    }
    const ClRuvoShadow* shadow = check.records<ClRuvoShadow>(model.mpShadow.raw(), 1);
    if (!shadow)
    {
        return view.fail("shadow mesh outside the model");
    }
    const uint32_t nt = shadow->mNumTriangles;
    const uint32_t ne = shadow->mNumEdges;
    const uint32_t nv = shadow->mNumVertices;
    const ClRuvoShadowTriangle* tris = check.records<ClRuvoShadowTriangle>(shadow->mpTriangles.raw(), nt);
    const ClRuvoShadowEdge* edges = check.records<ClRuvoShadowEdge>(shadow->mpEdges.raw(), ne);
    const ClRuvoShadowVertex* verts = check.records<ClRuvoShadowVertex>(shadow->mpVertices.raw(), nv);
    uint32_t unused = 0;
    // For a non-zero count the pointer tells whether the records fit. For a zero count it cannot
    // tell a null reference from a bad one, so array checks the reference itself, with the record
    // sizes 6, 8 and 16.
    if ((nt && !tris) || (ne && !edges) || (nv && !verts) ||
        (!nt && !check.array(shadow->mpTriangles.raw(), 0, 6, unused)) ||
        (!ne && !check.array(shadow->mpEdges.raw(), 0, 8, unused)) ||
        (!nv && !check.array(shadow->mpVertices.raw(), 0, 16, unused)))
    {
        return view.fail("shadow mesh of %u triangles, %u edges, %u vertices outside the model", nt, ne, nv);
    }
    for (uint32_t v = 0; v < nv; ++v)
    {
        // Shadow vertices name a skeleton bone directly, without a piece's bone table in between.
        if (verts[v].mBone.get() >= model.mNumBonesLOD0.get())
        {
            return view.fail("shadow vertex %u: bone %u of %u", v, verts[v].mBone.get(), model.mNumBonesLOD0.get());
        }
    }
    for (uint32_t t = 0; t < nt; ++t)
    {
        for (const auto& index : tris[t].maVertex)
        {
            if (index.get() < 0 || uint32_t(index.get()) >= nv)
            {
                return view.fail("shadow triangle %u: vertex %d of %u", t, index.get(), nv);
            }
        }
    }
    for (uint32_t e = 0; e < ne; ++e)
    {
        const ClRuvoShadowEdge& edge = edges[e];
        const int32_t a = edge.mVertex0;
        // The flags must be masked off before the comparison: 0x3005 is vertex 5 with both flags
        // set.
        const uint32_t b = edge.mVertex1AndFlags.get() & ClRuvoShadowEdge::scVertexMask;
        const int32_t t0 = edge.maTriangle[0];
        const int32_t t1 = edge.maTriangle[1];
        // Both triangles must exist, so an edge cannot mark an open side with -1, and a shadow
        // mesh with edges needs at least one triangle.
        if (a < 0 || uint32_t(a) >= nv || b >= nv || t0 < 0 || uint32_t(t0) >= nt || t1 < 0 || uint32_t(t1) >= nt)
        {
            return view.fail("shadow edge %u: vertices %d, %u of %u, triangles %d, %d of %u", e, a, b, nv, t0, t1, nt);
        }
    }
    return true;
}
} // namespace

// Needs a relocated model, because raw() is used as an address. Three vertices at 0x80001000 take
// 132 bytes and end at 0x80001084, so the coordinates start at 0x800010A0.
const uint8_t* ClModelPiece::texCoords() const
{
    const ClModelVertexStream& s = stream();
    return static_cast<const uint8_t*>(
        QzFromAddress(align32(uint64_t(s.mpVertices.raw()) + uint64_t(s.mNumVertices) * sizeof(ClModelSkinnedVertex))));
}

// Steps over the arrays of the earlier targets, rounding before each. With 3 vertices and texture
// coordinates at 0x800010A0, target 0 starts at 0x800010C0 and target 1 at 0x80001100.
const uint8_t* ClModelPiece::morphDeltas(uint32_t target) const
{
    const uint32_t n = numVertices();
    uint64_t address = QzToAddress(texCoords()) + uint64_t(n) * 8;
    for (uint32_t t = 0; t < target; ++t)
    {
        address = align32(address) + uint64_t(n) * 12;
    }
    return static_cast<const uint8_t*>(QzFromAddress(align32(address)));
}

bool ClModelBin::verify(const ClImageView& view)
{
    const ClModelBin* model = view.at<ClModelBin>(0);
    if (!model)
    {
        return view.fail("model of %u bytes has no header", view.size());
    }
    if (!QzHasTag(model->maMagic, "RM40"))
    {
        return view.fail("not a model binary (no \"RM40\")");
    }
    const uint16_t state = model->mFixupState;
    if (state != 0 && state != scFixedUp)
    {
        return view.fail("fix-up state %u", state);
    }
    // Built only after the state is known to be one of the two legal values, since the checker
    // chooses its reading of references by it.
    const ClModelCheck check(view);
    uint32_t offset = 0;
    // No length is stored for this table, so only its start is checked, and null is accepted.
    if (!check.array(model->mpTable28.raw(), 0, 1, offset))
    {
        return view.fail("table at 0x28 outside the model");
    }
    if (!check.array(model->mpBoneRanges.raw(), model->mNumBoneRanges, sizeof(ClModelBoneRange), offset))
    {
        return view.fail("%u bone ranges outside the model", model->mNumBoneRanges.get());
    }
    const uint32_t numInstances = model->mNumShaderInstances;
    const ClShaderInstance* instances = check.records<ClShaderInstance>(model->mpShaderInstances.raw(), numInstances);
    if (numInstances && !instances)
    {
        return view.fail("%u shader instances outside the model", numInstances);
    }
    for (uint32_t i = 0; i < numInstances; ++i)
    {
        const int32_t passes = instances[i].mNumPasses;
        // The pass count is signed, so a negative one is refused before the cast could make it a
        // huge unsigned count.
        if (passes < 0 || !check.array(instances[i].mpPasses.raw(), uint32_t(passes), sizeof(ClShaderPass), offset))
        {
            return view.fail("shader instance %u: %d passes outside the model", i, passes);
        }
    }
    const uint32_t numMeshes = model->mNumMeshes;
    const ClModelMesh* meshes = check.records<ClModelMesh>(model->mpMeshes.raw(), numMeshes);
    if (numMeshes && !meshes)
    {
        return view.fail("%u meshes outside the model", numMeshes);
    }
    for (uint32_t m = 0; m < numMeshes; ++m)
    {
        const uint32_t numPieces = meshes[m].mNumPieces;
        const ClModelPiece* pieces = check.records<ClModelPiece>(meshes[m].mpPieces.raw(), numPieces);
        if (numPieces && !pieces)
        {
            return view.fail("mesh %u: %u pieces outside the model", m, numPieces);
        }
        for (uint32_t p = 0; p < numPieces; ++p)
        {
            // Reading pieces[0] is fine here because the loop body runs only when the mesh has a
            // piece.
            if (!verifyPiece(check, *model, m, p, pieces[p], pieces[0].mNumMorphTargets))
            {
                return false;
            }
        }
    }
    return verifyShadow(check, *model);
}

void ClModelBin::FixupPointers(uint32_t size)
{
    // Relocating twice would add the base twice, so any state but zero ends the call.
    if (mFixupState.get() != 0)
    {
        return;
    }
    // Every record is found by its offset read before anything is relocated and
    // checked against the image again, so records that overlap (which the check
    // after the fix-up refuses) are never written outside it.
    const ClImageView view(reinterpret_cast<uint8_t*>(this), size, "ClModelBin");
    const QzAddress base = QzToAddress(this);
    auto relocate = [base](auto& field) { return field.relocate(base); };
    // The third argument only carries the record type; callers pass a typed null pointer. Offset 0
    // stands for a null reference and yields null, which makes the loops below skip it.
    auto records = [&view](uint32_t offset, uint32_t count, auto* type)
    {
        using T = std::remove_pointer_t<decltype(type)>;
        return offset ? view.array<T>(offset, count) : nullptr;
    };
    const uint32_t numInstances = mNumShaderInstances;
    ClShaderInstance* instances =
        records(relocate(mpShaderInstances), numInstances, static_cast<ClShaderInstance*>(nullptr));
    for (uint32_t i = 0; instances && i < numInstances; ++i)
    {
        ClShaderInstance& instance = instances[i];
        instance.mVersion = 3;
        const int32_t numPasses = instance.mNumPasses;
        const uint32_t passOffset = relocate(instance.mpPasses);
        ClShaderPass* passes =
            numPasses > 0 ? records(passOffset, uint32_t(numPasses), static_cast<ClShaderPass*>(nullptr)) : nullptr;
        for (int32_t p = 0; passes && p < numPasses; ++p)
        {
            ClShaderPass& pass = passes[p];
            pass.mpInst.set(&instance);
            // Pass 0 becomes the diffuse pass and pass 1 the shadow pass. Later passes get only
            // their back pointer and keep their stored phase and functions.
            if (p < 2)
            {
                pass.mPhaseId = p == 0 ? scPhaseRuvoDiffuseOnly : scPhaseRuvoShadow;
                pass.mFnPrePass = ClShaderConfigWii::slotOf(ClShaderConfigWii::SetSingleTexturePreOp);
                pass.mFnRender = p == 0 ? scRenderFuncRuvoDiffuse : scRenderFuncRuvoShadow;
                pass.mFnPostPass = ClShaderConfigWii::slotOf(ClShaderConfigWii::SetSingleTexturePostOp);
            }
        }
    }
    relocate(mpTable28);
    relocate(mpBoneRanges);
    const uint32_t numMeshes = mNumMeshes;
    ClModelMesh* meshes = records(relocate(mpMeshes), numMeshes, static_cast<ClModelMesh*>(nullptr));
    for (uint32_t m = 0; meshes && m < numMeshes; ++m)
    {
        const uint32_t numPieces = meshes[m].mNumPieces;
        ClModelPiece* pieces = records(relocate(meshes[m].mpPieces), numPieces, static_cast<ClModelPiece*>(nullptr));
        for (uint32_t p = 0; pieces && p < numPieces; ++p)
        {
            relocate(pieces[p].mpBoneTable);
            const uint32_t numStreams = pieces[p].mNumMorphTargets.get() + 1u;
            ClModelVertexStream* streams =
                records(relocate(pieces[p].mpStreams), numStreams, static_cast<ClModelVertexStream*>(nullptr));
            for (uint32_t s = 0; streams && s < numStreams; ++s)
            {
                relocate(streams[s].mpVertices);
                relocate(streams[s].mpDisplayList);
            }
        }
    }
    if (ClRuvoShadow* shadow = records(relocate(mpShadow), 1, static_cast<ClRuvoShadow*>(nullptr)))
    {
        relocate(shadow->mpTriangles);
        relocate(shadow->mpEdges);
        relocate(shadow->mpVertices);
    }
    // From here on verify reads the references as addresses, and another call returns at once.
    mFixupState = scFixedUp;
}

bool ClModelBin::load(const ClImageView& view)
{
    if (!verify(view))
    {
        return false;
    }
    ClModelBin* model = reinterpret_cast<ClModelBin*>(view.base());
    if (model->mFixupState.get() == scFixedUp)
    {
        return true;
    }
    model->FixupPointers(view.size());
    // If, say, a pass record overlapped a mesh record, setting mpInst would have altered the mesh,
    // and this pass finds references or counts that no longer fit. On failure the bytes stay
    // changed.
    if (!verify(view))
    {
        return view.fail("records of the model overlap: its relocated references no longer fit");
    }
    return true;
}
