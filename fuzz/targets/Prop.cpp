// Prop binaries: the input is a prop binary, fixed up in place (checked, then
// relocated and its passes registered), then used as drawing uses it: its
// extents, every object's collision data and every shadow mesh extruded for a
// slanted light with its sides and caps built; and loaded as the "Prop" asset
// of an inline wad.
#include <cstring>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/ClMemory.h"
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/ImageWriter.h"
#include "support/PropWriter.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

namespace
{
void setUp()
{
    QzFuzzStartAssets();
    ClShaderSystem::hostReset();
    ClShaderSystem::Initialize();
    ClShaderConfigWii::Initialize();
}

void use(const ClProp* prop)
{
    ClVector3d centre;
    ClVector3d half;
    float radius = 0.0f;
    prop->getExtentInfo(centre, half, radius);
    ClProp::ClShadowBuffers& buffers = ClProp::getShadowBuffers();
    for (int o = 0; o < prop->mNumObjects; ++o)
    {
        const ClProp::ClObject* object = prop->getSubObject(o);
        object->getExtentInfo(centre, half, radius);
        if (const ClWorldCollisionData* data = object->mpCollisionData.get())
        {
            data->getMinMax(centre, half);
            data->getBoundingRadius(radius);
        }
        for (int i = 0; i < object->mNumShaderInstances; ++i)
        {
            // Registration renumbers the phase; the render function still tells a shadow pass.
            const ClShaderPass& pass = object->mppShaderInstances.get()[i].get()->mPass;
            if (ClShaderCallbacks::render(pass.mFnRender) != &ClProp::RenderPropShadowCB)
            {
                continue;
            }
            if (const auto* shadow = reinterpret_cast<const ClProp::ClShadow*>(pass.mpRenderData.get()))
            {
                shadow->extrude(ClVector3d(0.6f, 0.0f, -0.8f), buffers);
                shadow->buildSides(buffers);
                shadow->buildCaps(buffers);
            }
        }
    }
}

void run(const uint8_t* data, size_t size)
{
    void* block = size ? ClMemory::allocate(uint32_t(size), 32) : nullptr;
    if (block)
    {
        std::memcpy(block, data, size);
        uint32_t scratchBytes = 0;
        void* scratch = QzAssetRepository::getScratch(scratchBytes);
        ClImageSpans spans(scratch, scratchBytes);
        ClProp* prop = static_cast<ClProp*>(block);
        if (size >= sizeof(ClProp) && prop->initialize(ClImageView(block, uint32_t(size), "ClProp"), spans))
        {
            use(prop);
        }
    }
    const std::vector<uint8_t> bytes(data, data + size);
    QzFuzz::writeDiscFile("ww/Wads/Fuzz.wad", QzFuzzWadAround("Prop", bytes));
    if (QzAssetRepository::loadWad("Fuzz"))
    {
        auto* asset = dynamic_cast<ClPropAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("asset")));
        if (asset && asset->getData())
        {
            use(static_cast<const ClProp*>(asset->getData()));
        }
    }
    QzAssetRepository::unloadWad("Fuzz");
}

std::vector<std::vector<uint8_t>> seeds()
{
    const std::vector<uint8_t> image =
        ImageWriter(8, 8, GX_TF_RGB565).setName("Crate").addFrame(TextureWriter::solid(8, 8, 0xC08040FFu)).write();
    PropWriter two = PropWriter::crate(1.0f, image);
    two.maObject.push_back(two.maObject[0]);
    two.maObject[1].maPass[0].mPhase = 0xA020;
    two.maObject[1].maPass[0].mRenderFn = 0x3040;
    // An animated prop's: objects on bone 1 and on none.
    PropWriter riding = two;
    riding.maObject[0].mBoneIndex = 1;
    riding.maObject[1].mBoneIndex = -1;
    return {PropWriter::crate(0.5f, image).write(), two.write(), riding.write()};
}
} // namespace

TARVO_FUZZ_TARGET(Prop, setUp, run, seeds)
