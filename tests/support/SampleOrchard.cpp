// The sample disc's "Orchard" level: the sprite-capture painting game and the
// in-level HUD widgets around it. The common wad carries what the capture page
// and the pick-up displays draw (textures, the "default" capture row and an
// item's model), so any level that lists the widgets finds them.
#include <array>
#include <cmath>

#include "support/DbWriter.h"
#include "support/ImageWriter.h"
#include "support/PropWriter.h"
#include "support/SampleLevels.h"
#include "support/SampleWorld.h"
#include "support/Symbol.h"
#include "support/ScriptImageBuilder.h"
#include "support/WadWriter.h"

namespace
{
using Texel = std::array<uint8_t, 4>;

// A small picture painted texel by texel from (u, v) in 0..1.
template <typename F> std::vector<uint8_t> picture(const std::string& name, uint32_t size, F texel)
{
    std::vector<uint8_t> texels;
    for (uint32_t y = 0; y < size; ++y)
    {
        for (uint32_t x = 0; x < size; ++x)
        {
            const Texel c = texel((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size));
            texels.insert(texels.end(), c.begin(), c.end());
        }
    }
    return ImageWriter(size, size, GX_TF_RGBA8).setName(name).setWrap(GX_CLAMP, GX_CLAMP).addFrame(texels).write();
}

float distance(float u, float v)
{
    return std::sqrt(u * u + v * v);
}
} // namespace

std::vector<std::string> QzSampleOrchardMenus()
{
    std::vector<std::string> menus = QzSampleStoryMenus();
    for (const char* widget :
         {"SpriteCaptureWidget:spritecapture", "PickUp3dWidget:pickup3d", "CollectionPickupWidget:collectionwidget",
          "CollectibleCounterWidget:collectiblecounter", "ReticleWidget:reticle", "QuestUpdateWidget:questupdatewidget",
          "ScurryMeterWidget:scurrymeter"})
    {
        menus.push_back(widget);
    }
    return menus;
}

void QzAddSampleCaptureAssets(WadWriter& wad, AssetMapWriter& map)
{
    const auto white = [](float, float) { return Texel{255, 255, 255, 255}; };
    const struct
    {
        const char* mpName;
        std::vector<uint8_t> mImage;
    } textures[] = {
        // Parchment, darker at its rim.
        {"MtSpritePage", picture("MtSpritePage", 32, [](float u, float v) {
             const bool rim = u < 0.04f || u > 0.96f || v < 0.04f || v > 0.96f;
             return rim ? Texel{150, 110, 60, 255} : Texel{236, 220, 180, 255};
         })},
        // The creature to paint: a green body with two pale wings, clear around.
        {"OrchardSprite", picture("OrchardSprite", 64, [](float u, float v) {
             if (distance(u - 0.5f, v - 0.55f) < 0.22f)
             {
                 return Texel{40, 200, 60, 255};
             }
             const bool wing = distance(u - 0.28f, v - 0.3f) < 0.16f || distance(u - 0.72f, v - 0.3f) < 0.16f;
             return wing ? Texel{200, 240, 255, 255} : Texel{0, 0, 0, 0};
         })},
        {"Brush", picture("Brush", 16, [](float u, float v) {
             return distance(u - 0.5f, v - 0.5f) < 0.45f ? Texel{90, 60, 30, 255} : Texel{0, 0, 0, 0};
         })},
        {"Brush_dwn", picture("Brush_dwn", 16, [](float u, float v) {
             return distance(u - 0.5f, v - 0.5f) < 0.3f ? Texel{90, 60, 30, 255} : Texel{0, 0, 0, 0};
         })},
        {"Timer", picture("Timer", 32, [](float u, float v) {
             return distance(u - 0.5f, v - 0.5f) < 0.48f ? Texel{250, 250, 240, 255} : Texel{0, 0, 0, 0};
         })},
        {"TimerTint", picture("TimerTint", 32, [](float u, float v) {
             return distance(u - 0.5f, v - 0.5f) < 0.4f ? Texel{220, 60, 40, 160} : Texel{0, 0, 0, 0};
         })},
        {"TimerPoint", picture("TimerPoint", 8, white)},
        // The collectible counter's icons.
        {"GobStoneIcon", picture("GobStoneIcon", 16, [](float u, float v) {
             return distance(u - 0.5f, v - 0.5f) < 0.45f ? Texel{120, 120, 140, 255} : Texel{0, 0, 0, 0};
         })},
        {"BallBearingIcon", picture("BallBearingIcon", 16, [](float u, float v) {
             return distance(u - 0.5f, v - 0.5f) < 0.4f ? Texel{200, 200, 210, 255} : Texel{0, 0, 0, 0};
         })},
    };
    for (const auto& texture : textures)
    {
        const std::string image = std::string(texture.mpName) + "Image";
        wad.add(image, "Image", texture.mImage, 32);
        map.addCollection(texture.mpName, "Image", {{"texture", image}});
    }
    // The gobstones' model, as the pick-up displays find an item's prop.
    wad.add("GobstoneModel", "Prop",
            PropWriter::box({-0.3f, -0.3f, -0.3f}, {0.3f, 0.3f, 0.3f}, picture("GobstoneSkin", 8, [](float, float) {
                return Texel{120, 120, 140, 255};
            })).write(),
            32);
    map.addCollection("GobstoneProp", "Prop", {{"drawdata", "GobstoneModel"}});
    // Ten stages over the creature's body and wings: all twenty points need paint.
    std::vector<float> targets;
    for (int i = 0; i < 10; ++i)
    {
        const float a = 0.6283185f * float(i);
        targets.push_back(0.5f + 0.15f * std::cos(a));
        targets.push_back(0.55f + 0.15f * std::sin(a));
        targets.push_back(i % 2 ? 0.72f : 0.28f);
        targets.push_back(0.26f + 0.01f * float(i));
    }
    map.addCollection("SpriteCaptureDB", "Database", {{"db", "SpriteCaptureDB"}});
    wad.add("SpriteCaptureDB", "Database", writeCaptureRows({{"default", "OrchardSprite", 30.0f, targets}}));
}

PickupRow QzSampleGobstonesDrop()
{
    PickupRow drop{2, QzSampleGobstonesPickup, 0, -1.0f};
    drop.mBounceHeight = 0.0f;
    drop.mItemName = "Gobstones";
    drop.mPropAsset = "GobstoneProp";
    return drop;
}

std::vector<uint8_t> QzSampleOrchardWad()
{
    ScriptImageBuilder b;
    // In the first room, facing its far wall.
    QzAddSampleChildScript(b, 0, QzSampleOrchardChildAt[0], QzSampleOrchardChildAt[1], 3.1415927f);
    // A bag of gobstones at the child's feet: taken at once, its model flies
    // to the collectible counter.
    b.addNative("sauCreatePickup");
    b.addString(QzSampleGobstonesPickup);
    const std::string cls = "OrchardGobstonesPlace";
    const int placeCls = b.addClass(cls, "ClScriptObj");
    for (const char* m : {"sauSetPosition", "sauSetSector"})
    {
        b.addMethod(placeCls, m);
    }
    const int place = b.addObject(placeCls, "GobstonesPlace", "ClScriptObj");
    ScriptCode init;
    init.pushInt(place)
        .pushInt(0)
        .method(cls, "sauSetSector", 2)
        .pushInt(place)
        .pushFloat(QzSampleOrchardChildAt[0])
        .pushFloat(QzSampleOrchardChildAt[1] + 2.5f)
        .pushFloat(0.0f)
        .method(cls, "sauSetPosition", 4)
        .pushInt(int32_t(symbol(QzSampleGobstonesPickup)))
        .pushInt(place)
        .native("sauCreatePickup", 2)
        .drop(1)
        .ret(1, 0);
    b.addHandler(placeCls, 0, "PostInit", init);
    return QzSampleLevelWad("Orchard", b.build(), [](WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter&) {
        ItemRow gobstones;
        gobstones.mId = 1;
        gobstones.mName = "Gobstones";
        gobstones.mPropAsset = "GobstoneProp";
        map.addCollection("ItemDB", "Database", {{"db", "ItemDB"}});
        wad.add("ItemDB", "Database", writeItemRows({gobstones}));
    });
}

std::vector<uint8_t> QzSampleOrchardWorld()
{
    return QzWriteSampleWorld();
}
