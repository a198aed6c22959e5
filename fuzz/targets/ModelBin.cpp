// Model binaries: the input is an "RM40" image, checked and fixed up in place,
// then every piece skinned and every mesh's morph selection made, and its
// shadow mesh walked; and loaded as the "Mesh" asset of an inline wad.
#include <cstring>
#include <vector>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Graphics/Ruvo/ClModelBin.h"
#include "QzEngine/Graphics/Ruvo/Morpher/ClMorpher.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/ClMemory.h"
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/ModelWriter.h"
#include "support/WadWriter.h"

namespace
{
// Drives selection and skinning as a figure would, without an animation. The model must have
// passed ClModelBin::load, since its piece pointers are followed untested.
void use(const ClModelBin* model)
{
    ClMatrix bones[256];
    for (ClMatrix& b : bones)
    {
        b.loadIdentity();
    }
    // The typed null picks the constructor that takes a ClAnimBin.
    ClMorpher morpher(static_cast<const ClAnimBin*>(nullptr), model);
    for (int i = 0; i < morpher.mNumRawTargets; ++i)
    {
        // Half weight on each raw target gives the selection below weights other than zero to
        // choose from.
        morpher.mpRawTargets[i].mWeights[0] = 0.5f;
    }
    ClRuvoFigureWii figure;
    figure.mpModelData = model;
    figure.mpMorpher = &morpher;
    // Set to 0 once for the whole model, not for each mesh.
    int cursor = 0;
    for (uint32_t m = 0; m < model->mNumMeshes.get(); ++m)
    {
        ClRuvoFigureWii::ClMorphSelection selection;
        figure.selectMorphTargets(m, cursor, selection);
        const ClModelMesh& mesh = model->mesh(m);
        for (uint32_t p = 0; p < mesh.mNumPieces.get(); ++p)
        {
            const ClModelPiece& piece = mesh.mpPieces.get()[p];
            const uint32_t n = piece.numVertices();
            // Bounds the two buffers below: at 12 bytes a vertex, 100000 vertices need 1200000
            // bytes each. The extra byte keeps data() usable for a piece with no vertices.
            if (n > 100000)
            {
                continue;
            }
            std::vector<uint8_t> positions(size_t(n) * 12 + 1);
            std::vector<uint8_t> normals(size_t(n) * 12 + 1);
            ClRuvoFigureWii::skinPiece(piece, bones, &selection, positions.data(), normals.data());
            // There are 8 bytes a vertex, so 4 vertices make the last byte number 31. With none
            // the subtraction would wrap, hence the test.
            if (n != 0)
            {
                // The last texture coordinate byte must lie inside the image.
                volatile uint8_t sink = piece.texCoords()[size_t(n) * 8 - 1];
                (void)sink;
            }
        }
    }
}

void run(const uint8_t* data, size_t size)
{
    void* block = size ? ClMemory::allocate(uint32_t(size), 32) : nullptr;
    if (block)
    {
        // The input is const and the load writes to the image, so it works on a copy.
        std::memcpy(block, data, size);
        const ClImageView view(static_cast<uint8_t*>(block), uint32_t(size), "fuzz");
        if (ClModelBin::load(view))
        {
            use(static_cast<const ClModelBin*>(block));
        }
    }
    // The wad is built from the untouched input, not from the block, whose contents the load above
    // has already changed.
    const std::vector<uint8_t> bytes(data, data + size);
    QzFuzz::writeDiscFile("ww/Wads/Fuzz.wad", QzFuzzWadAround("Mesh", bytes));
    QzAssetRepository::loadWad("Fuzz");
    QzAssetRepository::unloadWad("Fuzz");
}

std::vector<std::vector<uint8_t>> seeds()
{
    ModelWriter morphing = ModelWriter::square();
    // The second seed adds two lists of morph deltas, a shadow box and three pass phases to the
    // square, so selection and shadow have data to work on.
    morphing.mMeshes[0].mPieces[0].mMorphDeltas = {{ClVector3d(1, 0, 0)}, {ClVector3d(0, 0, 2)}};
    morphing.mbHasShadow = true;
    morphing.mShadow = ModelWriter::box(ClVector3d(-1, -1, 0), ClVector3d(1, 1, 2));
    morphing.mInstances[0].mPassPhases = {1, 2, 3};
    return {ModelWriter::square().write(), morphing.write()};
}
} // namespace

TARVO_FUZZ_TARGET(ModelBin, QzFuzzStartAssets, run, seeds)
