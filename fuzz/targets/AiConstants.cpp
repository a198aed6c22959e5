// AI constants: the input is the enumeration text (no terminator of its own),
// loaded as the "AiConstants" asset of an inline wad, then looked up by name
// and by id.
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAiConstantsAsset.h"
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/WadWriter.h"

namespace
{
void run(const uint8_t* data, size_t size)
{
    QzFuzz::writeDiscFile(
        "ww/Wads/Fuzz.wad",
        QzFuzzWadAround("AiConstants", std::vector<uint8_t>(data, data + size), 16));
    if (QzAssetRepository::loadWad("Fuzz"))
    {
        if (const auto* constants =
                dynamic_cast<ClAiConstantsAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("asset"))))
        {
            for (const char* name : {"A", "B", "INP_JUMP", ""})
            {
                constants->getId(name);
            }
            const int32_t last = constants->getMaxId() < 64 ? constants->getMaxId() : 64;
            for (int32_t id = -1; id <= last; ++id)
            {
                if (const char* name = constants->getString(id))
                {
                    constants->getId(name);
                }
                constants->getSymbol(id);
            }
        }
    }
    QzAssetRepository::unloadWad("Fuzz");
}

std::vector<std::vector<uint8_t>> seeds()
{
    return {
        QzFuzzBytes("enum eInputs\n{\n\tINP_JUMP,\n\tINP_ATTACK = 5,\n\t// a comment\n\tINP_USE,\n};\n"),
        QzFuzzBytes("{\r\nA = -3,\r\nB\r\n};"),
        QzFuzzBytes("{\nA = 9\n};"),
    };
}
} // namespace

TARVO_FUZZ_TARGET(AiConstants, QzFuzzStartAssets, run, seeds)
