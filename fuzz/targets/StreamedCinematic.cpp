// Streamed cinematic headers: the input is the header, loaded as the one
// "StreamedCinematic" asset of an inline wad (checked whole); a loaded header
// names its file as the script object does and asks the player for a
// streaming buffer of its size, which goes back at once.
#include <cstdio>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClStreamedCinematicAsset.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzEngine/Rudi/ClRudiInterface.h"
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/BrxWriter.h"
#include "support/RudiRecorder.h"

namespace
{
volatile int sSink = 0;

void run(const uint8_t* data, size_t size)
{
    const ClAssetCollection* collection = QzFuzzLoadCollection("StreamedCinematic", "cine_streaming", data, size);
    if (const ClStreamedCinematicAsset* header =
            collection ? collection->getAsset<ClStreamedCinematicAsset>("cine_streaming") : nullptr)
    {
        char path[64];
        sSink = std::snprintf(path, sizeof(path), "cine\\%s", header->getFilename());
        static RudiRecorder sGame;
        sGame.maCalls.clear();
        sGame.mMemory = 128 * 1024;
        ClRudiInterface::smpInterface = &sGame;
        ClRudi::initialize(false);
        MessageNoter owner;
        if (ClRudi::allocateStreamingBuffer(int(header->getSize()), &owner))
        {
            sSink = sSink + ClRudi::getStreamingBufferSize();
            ClRudi::releaseStreamingBuffer();
        }
        ClRudi::reset();
        ClRudiInterface::smpInterface = nullptr;
    }
    QzAssetRepository::unloadWad("Fuzz");
}

std::vector<std::vector<uint8_t>> seeds()
{
    return {QzWriteStreamedCinematicHeader("Coda.brx", 2000), QzWriteStreamedCinematicHeader("a", 40),
            QzWriteStreamedCinematicHeader("fifteen_chars_x", 1u << 20)};
}
} // namespace

TARVO_FUZZ_TARGET(StreamedCinematic, QzFuzzStartAssets, run, seeds)
