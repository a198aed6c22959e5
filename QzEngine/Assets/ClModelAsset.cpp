/*
 * Accepts a model binary in place and answers questions about its bones and morph targets. The
 * model pointer is set only after a successful load, so both queries treat null as an empty model.
 */
#include "QzEngine/Assets/ClModelAsset.h"

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/QzAssetSpawn.h"
#include "QzEngine/Graphics/Ruvo/ClModelBin.h"
#include "QzMachine/Memory/ClImageView.h"

namespace
{
InAsset* spawnMesh(InMemoryAllocator* allocator, void* data)
{
    return QzSpawnAsset<ClModelAsset>(allocator, data);
}
const QzAssetTypeRegistration sRegistration("Mesh", spawnMesh);
} // namespace

bool ClModelAsset::initialize(InMemoryAllocator*)
{
    const ClImageView view = QzAssetRepository::getDataView(mpData, "ClModelAsset");
    // The size test comes first, so the tag is read only from data that holds a whole ClModelBin.
    if (!view.at<ClModelBin>(0) || !QzHasTag(mpData, "RM40"))
    {
        return false;
    }
    if (!ClModelBin::load(view))
    {
        return false;
    }
    mpModel = reinterpret_cast<ClModelBin*>(mpData);
    return true;
}

int ClModelAsset::getNumBonesLOD(int lod) const
{
    if (!mpModel || (lod != 0 && lod != 1))
    {
        return 0;
    }
    return lod == 0 ? mpModel->mNumBonesLOD0.get() : mpModel->mNumBonesLOD1.get();
}

bool ClModelAsset::requiresMorpher() const
{
    // Without a model the loop ends before its first pass and the answer is false.
    for (uint32_t m = 0; mpModel && m < mpModel->mNumMeshes.get(); ++m)
    {
        const ClModelMesh& mesh = mpModel->mesh(m);
        for (uint32_t p = 0; p < mesh.mNumPieces.get(); ++p)
        {
            if (mesh.mpPieces.get()[p].mNumMorphTargets.get() != 0)
            {
                return true;
            }
        }
    }
    return false;
}
