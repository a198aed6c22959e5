/*
 * Turns lists of names into the text of C enums, packs them as assets into one wad on a temporary
 * test disc, and binds those assets to the AI's constants. bind() starts the file layer, writes
 * and loads the wad, then looks each table up by its symbol and hands it to ClAiConstants.
 * unbind() takes the same steps back in reverse, so the two belong in a pair around a test. The
 * disc is a member and stays reachable through disc() between them.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAiConstantsAsset.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "support/TestDisc.h"
#include "support/WadWriter.h"

// The AI's inputs and analog inputs tables bound to the names given (ids from
// 0 in order; one more entry closes the count), from a wad on a test disc. AIs
// made after bind() have these inputs. Action types, voice lines, moods and behavior types, when given, are bound too.
class AiInputsOnDisc
{
public:
    // Inputs and analog inputs are written and bound on each call; an empty list for one of the
    // others leaves its table out of the wad and unbound. A fatal assertion in here returns from
    // bind() alone, so a caller that must not go on has to check HasFatalFailure() itself.
    void bind(const std::vector<std::string>& names,
              const std::vector<std::string>& analogNames = {"AINP_CONTROL_HEADING"},
              const std::vector<std::string>& actionTypes = {}, const std::vector<std::string>& voiceLines = {},
              const std::vector<std::string>& moodNames = {}, const std::vector<std::string>& behaviorTypes = {})
    {
        ASSERT_TRUE(mDisc.startFileLayer());
        WadWriter wad;
        wad.add("inputs", "AiConstants", text(names)).add("analog_inputs", "AiConstants", text(analogNames));
        if (!actionTypes.empty())
        {
            wad.add("action_types", "AiConstants", text(actionTypes));
        }
        if (!voiceLines.empty())
        {
            wad.add("voice_lines", "AiConstants", text(voiceLines));
        }
        if (!moodNames.empty())
        {
            wad.add("moods", "AiConstants", text(moodNames));
        }
        if (!behaviorTypes.empty())
        {
            wad.add("behavior_types", "AiConstants", text(behaviorTypes));
        }
        mDisc.addFile("ww/Wads/AiInputs.wad", wad.writeInline());
        QzAssetRepository::setLocales("ww");
        QzAssetRepository::loadWad("AiInputs");
        // A dynamic_cast of null is null, so an asset that is absent and one of another type both
        // end at the assertions below, before anything is bound.
        const auto* asset = dynamic_cast<ClAiConstantsAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("inputs")));
        const auto* analog =
            dynamic_cast<ClAiConstantsAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("analog_inputs")));
        ASSERT_NE(asset, nullptr);
        ASSERT_NE(analog, nullptr);
        ClAiConstants::manualInitialize(ClAiConstants::eInputs, asset);
        ClAiConstants::manualInitialize(ClAiConstants::eAnalogInputs, analog);
        if (!actionTypes.empty())
        {
            const auto* actions =
                dynamic_cast<ClAiConstantsAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("action_types")));
            ASSERT_NE(actions, nullptr);
            ClAiConstants::manualInitialize(ClAiConstants::eActionTypes, actions);
        }
        if (!voiceLines.empty())
        {
            const auto* lines =
                dynamic_cast<ClAiConstantsAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("voice_lines")));
            ASSERT_NE(lines, nullptr);
            ClAiConstants::manualInitialize(ClAiConstants::eVoiceLogicLines, lines);
        }
        if (!moodNames.empty())
        {
            const auto* moods = dynamic_cast<ClAiConstantsAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("moods")));
            ASSERT_NE(moods, nullptr);
            ClAiConstants::manualInitialize(ClAiConstants::eMoods, moods);
        }
        if (!behaviorTypes.empty())
        {
            const auto* behaviors =
                dynamic_cast<ClAiConstantsAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("behavior_types")));
            ASSERT_NE(behaviors, nullptr);
            ClAiConstants::manualInitialize(ClAiConstants::eBehaviorTypes, behaviors);
        }
    }

    // The disc the tables are on, for a suite's other files.
    TestDisc& disc() { return mDisc; }

    void unbind()
    {
        // The constants let go of their tables before the wad that supplied them is unloaded, and
        // the file layer stops last.
        ClAiConstants::staticTerminate();
        QzAssetRepository::unloadWad("AiInputs");
        TestDisc::stopFileLayer();
    }

private:
    // The names {"A", "B"} become an enum with the lines "A,", "B," and "COUNT", so A is 0, B is 1
    // and COUNT is 2. The order of the list therefore decides the ids, and an empty list still
    // gives an enum with COUNT at 0.
    static std::string text(const std::vector<std::string>& names)
    {
        std::string text = "enum e\n{\n";
        for (const std::string& name : names)
        {
            text += name + ",\n";
        }
        return text + "COUNT\n};\n";
    }

    TestDisc mDisc{testing::TempDir()};
};
