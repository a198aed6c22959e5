#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAiConstantsAsset.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "support/TestDisc.h"
#include "support/WadWriter.h"

// The AI's inputs table bound to the names given (ids from 0 in order; one
// more entry closes the count), from a wad on a test disc. AIs made after
// bind() have these inputs.
class AiInputsOnDisc
{
public:
    void bind(const std::vector<std::string>& names)
    {
        ASSERT_TRUE(mDisc.startFileLayer());
        std::string text = "enum e\n{\n";
        for (const std::string& name : names)
        {
            text += name + ",\n";
        }
        text += "INP_COUNT\n};\n";
        mDisc.addFile("ww/Wads/AiInputs.wad", WadWriter().add("inputs", "AiConstants", text).writeInline());
        QzAssetRepository::setLocales("ww");
        QzAssetRepository::loadWad("AiInputs");
        const auto* asset = dynamic_cast<ClAiConstantsAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("inputs")));
        ASSERT_NE(asset, nullptr);
        ClAiConstants::manualInitialize(ClAiConstants::eInputs, asset);
    }

    void unbind()
    {
        ClAiConstants::staticTerminate();
        QzAssetRepository::unloadWad("AiInputs");
        TestDisc::stopFileLayer();
    }

private:
    TestDisc mDisc{testing::TempDir()};
};
