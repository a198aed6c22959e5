// The sample disc's "Orchard" level: the sprite-capture painting game and the
// in-level HUD widgets around it. The common wad carries what the capture page
// and the pick-up displays draw (textures, the "default" capture row and an
// item's model), so any level that lists the widgets finds them.
#include <array>
#include <cmath>

#include "support/AiConstantsWriter.h"
#include "support/AnimWriter.h"
#include "support/BrxWriter.h"
#include "support/CharacterWriter.h"
#include "support/DbWriter.h"
#include "support/ImageWriter.h"
#include "support/ModelWriter.h"
#include "SampleGame/SampleDisc.h"
#include "support/PropWriter.h"
#include "SampleGame/SampleLevels.h"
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

// A round dot of `radius` in `colour` at the picture's middle, clear around.
auto dot(float radius, Texel colour)
{
    return [radius, colour](float u, float v) {
        return distance(u - 0.5f, v - 0.5f) < radius ? colour : Texel{0, 0, 0, 0};
    };
}

// The net beside the head: a pole from z 0.2 to 0.9 and the hoop above it to
// 1.4, x 0.2 to 0.7, seen from both sides.
constexpr float scNetX = 0.45f;
constexpr float scNetLow = 0.2f;
constexpr float scNetHigh = 1.4f;
constexpr unsigned int scNetSpriteColour = 0xE0A0F0FFu;
const char* const scNetSpriteMind = "NetSpriteMind";
const char* const scNetSpriteBody = "NetSpriteBody";

void addQuad(ModelWriter::Piece& piece, float x0, float x1, float z0, float z1, float u0, float u1)
{
    for (const float side : {-1.0f, 1.0f})
    {
        const auto first = uint16_t(piece.mVertices.size());
        for (const auto& [x, z, u, v] :
             {std::array<float, 4>{x0, z0, u0, 1.0f}, {x1, z0, u1, 1.0f}, {x0, z1, u0, 0.0f}, {x1, z1, u1, 0.0f}})
        {
            ModelWriter::Vertex vertex;
            vertex.mPosition = ClVector3d(x, 0.0f, z);
            vertex.mNormal = ClVector3d(0.0f, side, 0.0f);
            vertex.mU = u;
            vertex.mV = v;
            piece.mVertices.push_back(vertex);
        }
        const uint16_t a = first, b = uint16_t(first + 1), c = uint16_t(first + 2), d = uint16_t(first + 3);
        const std::vector<uint16_t> faces =
            side < 0.0f ? std::vector<uint16_t>{a, b, c, c, b, d} : std::vector<uint16_t>{a, c, b, c, d, b};
        piece.mTriangles.insert(piece.mTriangles.end(), faces.begin(), faces.end());
    }
}

// The net's figure "ButterflyNet": one bone, a still animation 0, the model
// and its skin (the pole's tan on the left fifth, the white mesh on pale
// green over the rest).
void addNetFigure(WadWriter& wad, AssetMapWriter& map)
{
    const std::string name = "ButterflyNet";
    AnimWriter list;
    list.bone(-1, ClVector3d(0, 0, 0)).segment({0}).lod({0}, 0.0f).bounds({-0.1f, -0.1f, 0.0f}, {0.8f, 0.1f, 1.5f});
    AnimWriter::Anim still;
    still.mEndTime = 1000;
    still.mCollection = name + "Still";
    list.addAnim(still);
    ModelWriter model;
    ModelWriter::Piece piece;
    addQuad(piece, scNetX - 0.03f, scNetX + 0.03f, scNetLow, 0.9f, 0.0f, 0.15f);
    addQuad(piece, scNetX - 0.25f, scNetX + 0.25f, 0.9f, scNetHigh, 0.25f, 1.0f);
    model.mMeshes.push_back({0, {piece}});
    map.addCollection(still.mCollection, "Animation", {{"anim", name + "_still"}});
    map.addCollection(name, "Character",
                      {{"anim", name + "_list"}, {"mesh", name + "_mesh"}, {"texture", name + "_skin"}});
    wad.add(name + "_still", "Animation", AnimWriter::keyData(still, 1), 32)
        .add(name + "_list", "AnimationList", list.write(false), 32)
        .add(name + "_mesh", "Mesh", model.write(), 32)
        .add(name + "_skin", "Image",
             picture(name + "Skin", 16,
                     [](float u, float v)
                     {
                         // Light, so that even unlit it is never near black.
                         if (u < 0.2f)
                         {
                             return Texel{210, 170, 110, 255};
                         }
                         const bool thread = int(u * 16.0f) % 3 == 0 || int(v * 16.0f) % 3 == 0;
                         return thread ? Texel{250, 250, 250, 255} : Texel{150, 220, 150, 255};
                     }),
             32);
}
} // namespace

WeaponRow QzSampleNetWeapon()
{
    WeaponRow net;
    net.mName = QzSampleNetName;
    net.mIsMeleeWeapon = false;
    net.mIsNetWeapon = true;
    for (float* extents : {net.mMinExtents, net.mTrailMinExtents})
    {
        extents[0] = scNetX;
        extents[2] = scNetLow;
    }
    for (float* extents : {net.mMaxExtents, net.mTrailMaxExtents})
    {
        extents[0] = scNetX;
        extents[2] = scNetHigh;
    }
    // Any sweep through a body counts (the sprite's carries no boxes); the
    // blow is the child's own.
    net.mSkipObbTest = true;
    net.mLightAttack = QzSampleChildPunchId;
    return net;
}

void QzAddSampleNetAndSpriteAssets(WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter& constants)
{
    addNetFigure(wad, map);
    // The collections scNetSpriteBody and scNetSpriteMind.
    QzAddSampleSpriteBodies(wad, map, constants, "NetSprite", scNetSpriteColour);
}

namespace
{
// The net and the sprite; with `handOver` both wait, made but out of the
// world, for the sprite's `QzSampleNetHandOverEvent`. Returns the sprite.
int addNetAndSprite(ScriptImageBuilder& b, int player, int sector, float x, float y, bool handOver)
{
    for (const char* n : {"sauCreateWeapon", "sauActivateObj", "sauPersistent_SetIntByTag", "sauPrint"})
    {
        b.addNative(n);
    }
    for (const char* text : {"Actor", "GardenSprite", "Net1", "ButterflyNet", QzSampleNetName, scNetSpriteMind,
                             scNetSpriteBody, QzSampleHealthSpriteRow, QzSampleSightKey, QzSampleNetSpriteCaught})
    {
        b.addString(text);
    }
    const std::string playerCls = "SamplePlayer";
    b.addMethod(b.findClass(playerCls), "sauSetWeapon");
    const std::string netCls = "SampleNet";
    const int netClass = b.addClass(netCls, "ClRuvoWeaponObj");
    for (const char* m : {"sauWeaponInit", "sauSetWeaponDBName"})
    {
        b.addMethod(netClass, m);
    }
    const int net = b.addObject(netClass, "Net1", "", 0, true, true);
    const std::string cls = "SampleNetSprite";
    const int spriteCls = QzAddSampleSpriteClass(b, cls, "ClSpriteObj");
    const int sprite = b.addObject(spriteCls, "NetSprite", "ClSpriteObj");
    ScriptCode init;
    // The sprite, with the sight that shows it, round its place.
    QzSampleHoveringSpriteInit(init, sprite, cls, scNetSpriteMind, scNetSpriteBody, x, y, sector, !handOver);
    // The net, made by the weapon manager (the level's set-up is the last
    // time objects can be made).
    init.pushInt(net);
    for (int i = 0; i < 6; ++i)
    {
        init.pushFloat(0.0f);
    }
    init.pushInt(0)
        .allocator("sauCreateWeapon", 8)
        .drop(1)
        .pushInt(net)
        .pushInt(int32_t(symbol("Net1")))
        .pushInt(int32_t(symbol("ButterflyNet")))
        .method(netCls, "sauWeaponInit", 3)
        .pushInt(net)
        .pushInt(int32_t(symbol(QzSampleNetName)))
        .method(netCls, "sauSetWeaponDBName", 2);
    // Into the child's hand.
    const auto give = [&](ScriptCode& code) -> ScriptCode&
    {
        return code.pushInt(net)
            .native("sauActivateObj", 1)
            .pushInt(player)
            .pushInt(0)
            .pushInt(net)
            .pushInt(QzSampleHandSlot)
            .method(playerCls, "sauSetWeapon", 4)
            .ret(1, 0);
    };
    if (handOver)
    {
        b.addString(QzSampleNetHandOverEvent);
        b.addHandler(spriteCls, 0, "PostInit", init.ret(1, 0));
        ScriptCode handed;
        handed.pushInt(sprite).native("sauActivateObj", 1);
        b.addHandler(spriteCls, 0, QzSampleNetHandOverEvent, give(handed));
    }
    else
    {
        b.addHandler(spriteCls, 0, "PostInit", give(init));
    }
    // Caught, it leaves the world.
    b.addHandler(spriteCls, 0, "Dying",
                 ScriptCode().pushInt(int32_t(symbol(QzSampleNetSpriteCaught))).native("sauPrint", 1).ret(1, 0));
    return sprite;
}
} // namespace

void QzAddSampleNetAndSprite(ScriptImageBuilder& b, int player, float x, float y)
{
    addNetAndSprite(b, player, 0, x, y, false);
}

int QzAddSampleHandedNetAndSprite(ScriptImageBuilder& b, int player, int sector, float x, float y)
{
    return addNetAndSprite(b, player, sector, x, y, true);
}

std::vector<std::string> QzSampleOrchardMenus()
{
    std::vector<std::string> menus = QzSampleStoryMenus();
    for (const char* widget :
         {"SpriteCaptureWidget:spritecapture", "PickUp3dWidget:pickup3d", "CollectionPickupWidget:collectionwidget",
          "CollectibleCounterWidget:collectiblecounter", "ReticleWidget:reticle", "QuestUpdateWidget:questupdatewidget",
          "ScurryMeterWidget:scurrymeter",
          // Built for the screens it registers: the credits the chapter's end rolls.
          "MainMenuWidget:endmenu"})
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
        // Parchment, darker at its rim; twice the painted picture, which the
        // page centres with its margins.
        {"MtSpritePage", picture("MtSpritePage", 128,
                                 [](float u, float v)
                                 {
                                     const bool rim = u < 0.04f || u > 0.96f || v < 0.04f || v > 0.96f;
                                     return rim ? Texel{150, 110, 60, 255} : Texel{236, 220, 180, 255};
                                 })},
        // The creature to paint: a green body with two pale wings, clear around.
        {"OrchardSprite", picture("OrchardSprite", 64,
                                  [](float u, float v)
                                  {
                                      if (distance(u - 0.5f, v - 0.55f) < 0.22f)
                                      {
                                          return Texel{40, 200, 60, 255};
                                      }
                                      const bool wing = distance(u - 0.28f, v - 0.3f) < 0.16f ||
                                                        distance(u - 0.72f, v - 0.3f) < 0.16f;
                                      return wing ? Texel{200, 240, 255, 255} : Texel{0, 0, 0, 0};
                                  })},
        {"Brush", picture("Brush", 16, dot(0.45f, {90, 60, 30, 255}))},
        {"Brush_dwn", picture("Brush_dwn", 16, dot(0.3f, {90, 60, 30, 255}))},
        {"Timer", picture("Timer", 32, dot(0.48f, {250, 250, 240, 255}))},
        {"TimerTint", picture("TimerTint", 32, dot(0.4f, {220, 60, 40, 160}))},
        {"TimerPoint", picture("TimerPoint", 8, white)},
        // The collectible counter's icons.
        {"GobStoneIcon", picture("GobStoneIcon", 16, dot(0.45f, {120, 120, 140, 255}))},
        {"BallBearingIcon", picture("BallBearingIcon", 16, dot(0.4f, {200, 200, 210, 255}))},
    };
    for (const auto& texture : textures)
    {
        const std::string image = std::string(texture.mpName) + "Image";
        wad.add(image, "Image", texture.mImage, 32);
        map.addCollection(texture.mpName, "Image", {{"texture", image}});
    }
    // The gobstones' model, as the pick-up displays find an item's prop.
    wad.add("GobstoneModel", "Prop",
            PropWriter::box({-0.3f, -0.3f, -0.3f}, {0.3f, 0.3f, 0.3f},
                            picture("GobstoneSkin", 8,
                                    [](float, float) {
                                        return Texel{120, 120, 140, 255};
                                    }))
                .write(),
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

namespace
{
// The chapter's end, past the catch: "Farewell" behind letterbox bars, the
// camera rising over the room behind the child; then the credits roll (the
// extras' screen, which the level's main menu registers) and, after them,
// the game goes back to the front end.
void addEnding(ScriptImageBuilder& b)
{
    for (const char* n :
         {"sauPrint", "sauDelay", "sauActivateMenu", "sauDeactivateMenu", "sauTransitionToLevel", "sauRequestSave"})
    {
        b.addNative(n);
    }
    for (const char* text :
         {QzSampleFarewell, QzSampleFarewellStarted, QzSampleFarewellEnded, "credits", QzSampleCreditsOver, "shell"})
    {
        b.addString(text);
    }
    const std::string cls = "OrchardFarewell";
    const int farewellCls = b.addClass(cls, "ClCinematicObj");
    for (const char* m : {"sauCinematicInit", "sauCinematicPlay"})
    {
        b.addMethod(farewellCls, m);
    }
    const int farewell = b.addObject(farewellCls, QzSampleFarewell, "ClCinematicObj", 1);
    b.addHandler(farewellCls, 0, "PostInit",
                 ScriptCode()
                     .pushInt(farewell)
                     .pushInt(int32_t(symbol(QzSampleFarewell)))
                     .method(cls, "sauCinematicInit", 2)
                     .ret(1, 0));
    ScriptCode ended;
    ended.pushInt(int32_t(symbol(QzSampleFarewellEnded)))
        .native("sauPrint", 1)
        .pushInt(int32_t(symbol("credits")))
        .pushInt(5) // the menus' priority
        .native("sauActivateMenu", 2)
        .pushFloat(QzSampleCreditsSeconds)
        .latent("sauDelay", 1)
        .suspend(1)
        .pushInt(int32_t(symbol("credits")))
        .native("sauDeactivateMenu", 1)
        .pushInt(int32_t(symbol(QzSampleCreditsOver)))
        .native("sauPrint", 1);
    b.addHandler(farewellCls, 0, "CinematicEnded", QzSampleGoOn(ended, "shell").ret(1, 0));
    QzAddSampleWayOn(b, "OrchardWayOn", "WayOn", QzSampleOrchardWayOnAt[0], QzSampleOrchardWayOnAt[1], 0.0f, 1.2f,
                     [&](ScriptCode& code)
                     {
                         // The save made as the level started may still wait out the
                         // time between saves: made now, Load Game takes up the orchard.
                         code.pushInt(1)
                             .native("sauRequestSave", 1)
                             .pushInt(int32_t(symbol(QzSampleFarewellStarted)))
                             .native("sauPrint", 1)
                             .pushInt(farewell)
                             .method(cls, "sauCinematicPlay", 1);
                     });
}

std::vector<uint8_t> farewellCinematic()
{
    using Key = BrxWriter::Key3d;
    const float ms = QzSampleFarewellSeconds * 1000.0f;
    const float* way = QzSampleOrchardWayOnAt;
    return BrxWriter()
        .lockout(true, true)
        .screenLetterbox(true)
        .cameraTranslate("Sector0", 6,
                         {Key{0.0f, {way[0] + 2.0f, way[1] - 5.0f, 2.0f}},
                          Key{ms * 0.5f, {way[0] + 3.0f, way[1] - 6.0f, 4.0f}},
                          Key{ms * 0.5f, {way[0] + 4.0f, way[1] - 7.0f, 7.0f}}})
        .cameraTarget(2, {Key{0.0f, {way[0], way[1], 1.0f}}, Key{ms, {way[0], way[1], 0.5f}}})
        .cameraFov({{0.0f, QzSampleFollowFov}, {ms, QzSampleFollowFov}})
        .wait(ms)
        .write();
}
} // namespace

std::vector<uint8_t> QzSampleOrchardWad()
{
    ScriptImageBuilder b;
    // In the first room, facing its far wall.
    const int player = QzAddSampleChildScript(b, 0, QzSampleOrchardChildAt[0], QzSampleOrchardChildAt[1], 3.1415927f);
    QzAddSampleLevelSound(b, "Orchard");
    // The child's net, and a sprite to catch with it ahead.
    QzAddSampleNetAndSprite(b, player, QzSampleOrchardSpriteAt[0], QzSampleOrchardSpriteAt[1]);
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
        .pushInt(place)
        .native("sauSetPickupNotificationObj", 2)
        .ret(1, 0);
    b.addHandler(placeCls, 0, "PostInit", init);
    // Taken, the bag opens the chapter's end.
    b.addNative("sauSetPickupNotificationObj");
    b.addString(QzSampleGobstonesTaken);
    ScriptCode taken;
    taken.pushInt(int32_t(symbol(QzSampleGobstonesTaken))).native("sauPrint", 1);
    b.addHandler(placeCls, 0, "PickedUp", QzSampleOpenWayOn(taken).ret(1, 0));
    addEnding(b);
    return QzSampleLevelWad("Orchard", b.build(),
                            [](WadWriter& wad, AssetMapWriter& map, const AiConstantsWriter& constants)
                            {
                                map.addCollection(QzSampleFarewell, "Cinematic", {{"cine", "FarewellBrx"}});
                                wad.add("FarewellBrx", "LoadedCinematic", farewellCinematic(), 32);
                                QzAddSampleNetAndSpriteAssets(wad, map, constants);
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
