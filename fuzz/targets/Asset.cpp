// Asset data of every registered type: the input is the type's SYMBOL (four
// bytes, big-endian) and the asset's data, loaded as the one asset "asset" of
// an inline wad (data at 32 bytes), asked for and unloaded. Types that have a
// writer in tests/support are seeded from it, the others from a few words.
#include "QzEngine/AssetRepository/ClAssetTypeMap.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "fuzz/FuzzAssets.h"
#include "fuzz/FuzzTarget.h"
#include "support/AnimWriter.h"
#include "support/ControlMaps.h"
#include "support/DbWriter.h"
#include "support/ParticleWriter.h"
#include "support/ScriptImageBuilder.h"
#include "support/StateMachineWriter.h"
#include "support/StringsWriter.h"
#include "support/WadWriter.h"

namespace
{
void run(const uint8_t* data, size_t size)
{
    if (size < 4)
    {
        return;
    }
    const uint32_t type = QzReadBE32(data);
    QzFuzzLoadWad(".wad",
                  QzFuzzWadAround(type, std::vector<uint8_t>(data + 4, data + size)));
}

// Data the writers make for a type, or a few words for a type without one.
std::vector<std::vector<uint8_t>> dataFor(SYMBOL type)
{
    if (type == QzMakeSymbol("Strings"))
    {
        return {StringCollectionWriter().add("Hello", "Bonjour").add("Bye", "Salut").write(),
                StringCollectionWriter(1).write()};
    }
    if (type == QzMakeSymbol("Table"))
    {
        return {TableWriter(2, 2).setString(0, 0, "name").setInteger(0, 1, 7).setFloat(1, 1, 0.5f).write()};
    }
    if (type == QzMakeSymbol("Database"))
    {
        return {DbWriter()
                    .row()
                    .setInt("Id", 3)
                    .setString("Name", "crate")
                    .set("Tags", DbWriter::Value::strings({"a", "b"}))
                    .set("Sizes", DbWriter::Value::floats({1.0f, 2.0f}))
                    .row()
                    .setBool("On", true)
                    .write()};
    }
    if (type == QzMakeSymbol("ControlMap"))
    {
        return {QzFuzzBytes(std::string(scLargestControlMap) + '\0')};
    }
    if (type == QzMakeSymbol("AnimationList"))
    {
        return {AnimWriter::figure().write(false)};
    }
    if (type == QzMakeSymbol("Animation"))
    {
        AnimWriter::Anim anim;
        anim.mKeys[1].mRotations = {{0, ClQuaternion::scmIdentity}, {10, ClQuaternion::scmIdentity}};
        return {AnimWriter::keyData(anim, 3)};
    }
    if (type == QzMakeSymbol("ActionStateMachine") || type == QzMakeSymbol("BehaviorStateMachine"))
    {
        return {StateMachineWriter::sample().write()};
    }
    if (type == QzMakeSymbol("Script"))
    {
        // A level script whose objects the game's factory makes.
        ScriptImageBuilder b;
        const int cls = b.addClass("Lift", "ClScriptObj");
        b.addObject(cls, "lift_01", "ClDumbwaiterObj");
        b.addObject(cls, "door_01", "ClScriptObj");
        return {b.build()};
    }
    if (type == QzMakeSymbol("Particles"))
    {
        return {ParticleWriter::sample().write()};
    }
    if (type == QzMakeSymbol("AssetMap"))
    {
        return {AssetMapWriter().addCollection("Heroes", "ControlMap", {{"lead", "asset"}}).write()};
    }
    std::vector<uint8_t> words(64, 0);
    QzWriteBE32(words.data(), 1);
    QzWriteBE32(words.data() + 4, 2);
    return {words};
}

std::vector<std::vector<uint8_t>> seeds()
{
    std::vector<std::vector<uint8_t>> out;
    const ClAssetTypeMap& types = QzAssetRepository::getTypeMap();
    for (uint32_t i = 0; i < types.getCount(); ++i)
    {
        for (const std::vector<uint8_t>& data : dataFor(types.getType(i)))
        {
            std::vector<uint8_t> seed(4);
            QzWriteBE32(seed.data(), types.getType(i));
            seed.insert(seed.end(), data.begin(), data.end());
            out.push_back(seed);
        }
    }
    return out;
}
} // namespace

TARVO_FUZZ_TARGET(Asset, QzFuzzStartAssets, run, seeds)
