#pragma once
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClEngineAsset.h"
#include "QzMachine/Memory/ClImageSpans.h"

// A state-machine blob asset: the blob is relocated in place by its data
// object when the wad spawns it.
template <typename Data> class ClStateMachineAsset : public ClEngineAsset
{
public:
    explicit ClStateMachineAsset(void* data) : mpData(static_cast<unsigned char*>(data)) {}

    bool initialize(InMemoryAllocator*) override
    {
        uint32_t scratchBytes = 0;
        void* scratch = QzAssetRepository::getScratch(scratchBytes);
        ClImageSpans spans(scratch, scratchBytes);
        if (!mStateMachineData.fixup(QzAssetRepository::getDataView(mpData, "ClStateMachineData"), spans))
        {
            mpData = nullptr;
            return false;
        }
        return true;
    }

    Data* getData() { return mpData ? &mStateMachineData : nullptr; }

protected:
    ~ClStateMachineAsset() = default;

private:
    unsigned char* mpData;
    Data mStateMachineData;
};
