/*
 * Tests the widgets that present picked-up items: the 3D display, the prop and particle widgets,
 * the models flying to the counter, and the counter itself. Elements are registered by name with
 * the HUD manager, activated as overlays, and then advanced frame by frame, with expectations on
 * timing, size and visibility. Machine time and game time are passed separately, so a test can
 * stop the game clock while the presentation keeps running. The hint pop-up acts as a gate:
 * closing it lets a waiting item fly off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/ClCollectibleCounterWidget.h"
#include "Tarvo/GameUI2/Widgets/ClCollectionPickUpWidget.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"
#include "Tarvo/GameUI2/Widgets/ClParticleWidget.h"
#include "Tarvo/GameUI2/Widgets/ClPickUp3dWidget.h"
#include "Tarvo/GameUI2/Widgets/ClPropWidget.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"
#include "support/GameHudFixture.h"
#include "support/HudProps.h"
#include "support/StoreWriter.h"

namespace
{
using Hud = QzHudManagement;
// One tick of simulated time. Timing checks allow about two of these, since an event can only be
// seen on a frame boundary.
constexpr float scFrame = 1.0f / 60.0f;

// The pick-up widgets over a HUD with the hint pop-up, two item models and
// the counter's icons.
class ClPickUpWidgetsTest : public GameHudTest
{
protected:
    // The names have to agree across the steps: the item's string ids match the strings given to
    // loadUi, and its prop name matches a model in the Props wad.
    void SetUp() override
    {
        GameHudTest::SetUp();
        ClPersistentStore::hostReset();
        mDisc.addFile("ww/db/store.bin", StoreWriter().addBool("/Game/Training/SpriteRecord", false).build());
        ClPersistentStore::initializeAll();
        loadUi({"PopUpCard", "GobStoneIcon", "BallBearingIcon", "RockIcon"},
               {{"ITEM_NAME", "Gobstones"}, {"ITEM_TEXT", "Small and hard."}, {"XU_20_024", "Continue"},
                {"XU_20_043", "Ammo changed"}});
        mDisc.addFile("ww/Wads/Props.wad", QzHudPropWad({"GobstoneProp", "LampProp"}));
        ASSERT_TRUE(QzAssetRepository::loadWad("Props"));
        std::strcpy(mItem.maName, "Gobstones");
        mItem.mHashedName = QzMakeSymbol("Gobstones");
        mItem.mNameStringId = QzMakeSymbol("ITEM_NAME");
        mItem.mDescriptionStringId = QzMakeSymbol("ITEM_TEXT");
        mItem.mPropAssetName = ClHashedString("GobstoneProp");
    }
    // HUD elements go before the wad is unloaded, because their widgets can still point at props
    // that live in it.
    void TearDown() override
    {
        Hud::hostResetElements();
        QzAssetRepository::unloadWad("Props");
        ClPersistentStore::hostReset();
        GameHudTest::TearDown();
    }
    // Registers the element under manager 0 and hands it back, so creation, registration and
    // findInstance can be nested in one expression. A refused name is reported as a failure but
    // does not stop the test.
    InHudElement* named(const char* name, InHudElement* element)
    {
        EXPECT_TRUE(Hud::registerNamedElement(ClHashedString(name), element, Hud::eManager0)) << name;
        return element;
    }
    ClHintWidget* addHint()
    {
        return ClHintWidget::findInstance(named("hint", ClGameHudElementFactory::instance().createHintWidget()));
    }
    // An element counts as active while it has a parent. An unregistered name gives false, as does
    // a registered element that has been detached.
    static bool active(const char* name)
    {
        const InHudElement* element = Hud::getUntypedNamedElement(ClHashedString(name));
        return element && element->getParent();
    }
    // Ticks a whole number of frames, rounded to the nearest: 0.1 s gives 6. Truncating could lose
    // a frame when the float quotient falls just below a whole number. The first tick argument is
    // machine time, the second game time, so a gameScale of 0 stops only the game clock.
    static void seconds(float time, float gameScale = 1.0f)
    {
        for (int i = 0; i < int(std::lround(time / scFrame)); ++i)
        {
            Hud::tick(scFrame, scFrame * gameScale);
        }
    }

    // The 3D display hands back this very address from getItem, so the record has to outlive the
    // elements; TearDown resets them while it still exists.
    ClItemRecord mItem{};
};

TEST_F(ClPickUpWidgetsTest, TheItemPopsAndSpinsWhileTheHintIsOpenThenFliesOffAndTheDisplayCloses)
{
    ClHintWidget* hint = addHint();
    InHudElement* element = named("pickup3d", ClGameHudElementFactory::instance().createPickUp3dWidget());
    ClPickUp3dWidget* display = ClPickUp3dWidget::findInstance(element);
    ASSERT_TRUE(hint && display && display->getPropWidget());
    display->setItem(&mItem);
    EXPECT_EQ(display->getPropWidget()->getProp(), ClPropWidget::findProp(ClHashedString("GobstoneProp")));
    EXPECT_NE(display->getPropWidget()->getProp(), nullptr);
    ASSERT_TRUE(Hud::activateElementSubtree(ClHashedString("pickup3d"), Hud::PRIORITY_OVERLAY));

    // The pop-in overshoots half-way through its 0.4 s and settles at full size.
    seconds(0.2f);
    // Half-way through the pop-in the factor is about 1.15, above the final 1.0. A further 0.3 s
    // brings the total to 0.5 s, past the 0.4 s pop-in.
    EXPECT_NEAR(display->getSizeFactor(), 0.5f + 0.65f, 0.05f);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(display->getSizeFactor(), 1.0f);
    // The spin goes on past the show's length while the hint is read.
    tickUntil([&] { return hint->isReadable(); });
    seconds(6.0f);
    EXPECT_FALSE(display->isClosing());
    EXPECT_TRUE(active("pickup3d"));
    EXPECT_GT(display->getCurTime(), 6.0f);

    ClTriggerDecorator::triggerElement(hint->getTopLayer(), MASK_CONTINUE);
    tickUntil([&] { return display->isClosing(); });
    // The out time marks the end of the 0.8 s fly-out, so subtracting 0.8 gives its start. That
    // start should fall on the moment the hint closed, not at a fixed point of the show.
    const float start = display->getOutTime() - 0.8f;
    EXPECT_NEAR(display->getCurTime(), start, 2.0f * scFrame);
    // Gone at half the fly-out, turned inside out after, closed at its end.
    tickUntil([&] { return display->getCurTime() >= start + 0.4f; });
    EXPECT_NEAR(display->getSizeFactor(), 0.0f, 0.05f);
    EXPECT_NEAR(display->getPosition().x, 2.5f, 0.15f);
    tickUntil([&] { return display->getCurTime() >= start + 0.7f; });
    // The factor passes through zero at 0.4 s and goes on into negative values, so code that reads
    // it must not assume a positive scale.
    EXPECT_LT(display->getSizeFactor(), -0.5f);
    // From 0.7 s to the end at 0.8 s is 0.1 s, or 6 frames at 60 per second. The limit of 10 keeps
    // a display that never closes from ticking on.
    EXPECT_EQ(tickUntil([] { return !active("pickup3d"); }, 10), 6);
    EXPECT_EQ(display->getCurTime(), 0.0f) << "ready for the next item";
}

TEST_F(ClPickUpWidgetsTest, SelectHurriesTheSpinAndWithoutAHintTheShowEndsAfterItsLength)
{
    InHudElement* element = named("pickup3d", ClGameHudElementFactory::instance().createPickUp3dWidget());
    ClPickUp3dWidget* display = ClPickUp3dWidget::findInstance(element);
    ASSERT_NE(display, nullptr);
    display->setItem(&mItem);
    display->setItem(nullptr);
    EXPECT_EQ(display->getItem(), &mItem) << "no item changes nothing";
    ASSERT_TRUE(Hud::activateElementSubtree(ClHashedString("pickup3d"), Hud::PRIORITY_OVERLAY));
    seconds(1.0f);
    // The return value holds the bits nobody consumed: select is taken by the display, back is
    // passed through.
    EXPECT_EQ(ClTriggerDecorator::triggerElement(element, MASK_SELECT | MASK_BACK), MASK_BACK);
    // Select jumps the clock from 1.0 s to 3.6 s, which is 0.4 s before the fly-out at 4.0 s. The
    // wait below is therefore 0.4 + 0.8 = 1.2 s, about 72 frames.
    EXPECT_FLOAT_EQ(display->getCurTime(), 3.6f);
    EXPECT_FALSE(display->isClosing());
    // No hint box to close: the fly-out starts at 4.0 s and the display is out by 4.8 s.
    const int frames = tickUntil([] { return !active("pickup3d"); });
    EXPECT_NEAR(frames * scFrame, 0.4f + 0.8f, 2.5f * scFrame);
    EXPECT_EQ(ClTriggerDecorator::triggerElement(element, MASK_BACK), MASK_BACK);
}

TEST_F(ClPickUpWidgetsTest, ThePropWidgetKeepsItsPropWhenANameFindsNone)
{
    ClPropWidget prop;
    prop.draw(); // nothing given, no camera: nothing drawn
    prop.setPropAssetByName(ClHashedString("LampProp"));
    const ClProp* lamp = prop.getProp();
    ASSERT_NE(lamp, nullptr);
    for (const char* name : {"NoSuchProp", "PopUpCard"}) // unknown, and a collection without "drawdata"
    {
        prop.setPropAssetByName(ClHashedString(name));
        EXPECT_EQ(prop.getProp(), lamp) << name;
    }
    // A null prop is ignored just as an unknown name is, so the widget cannot be emptied this way.
    prop.setProp(nullptr);
    EXPECT_EQ(prop.getProp(), lamp);
}

TEST_F(ClPickUpWidgetsTest, AParticleWidgetStepsItsEffectATenthOfASecondADrawAndKeepsTheHandleOfADeadOne)
{
    // The machine is started with system 7, the same id that setUp is given below.
    ASSERT_TRUE(ParticleMachine::start(ParticleMachine::systems({7})));
    ClCamera camera;
    camera.init();
    camera.initViewport(640, 480, 0, 0, ClViewport::ViewportType(2));
    camera.projection(0.5235987f, 4.0f, 3.0f, 0.1f, 1024.0f);
    camera.moveTo(0.0f, -5.5f, 0.0f);
    camera.tick();
    ClParticleWidget wings;
    wings.draw(); // no effect yet
    ClMatrix at;
    at.loadIdentity();
    at.translate(1.0f, 2.0f, 3.0f);
    wings.setUp(7, at);
    const unsigned int handle = wings.getHandle();
    ASSERT_NE(handle, 0u);
    ClParticleObj* effect = ClParticleManager::getParticleObject(handle);
    ASSERT_NE(effect, nullptr);
    // The spawn position comes from the translation of the matrix passed to setUp.
    EXPECT_EQ(effect->mPfxSystem.mSpawnPosition.z, 3.0f);
    // Ages are compared with this starting value, so whatever age setUp leaves does not matter.
    const float age = effect->mPfxSystem.mSystemAge;
    wings.draw();
    EXPECT_EQ(effect->mPfxSystem.mSystemAge, age) << "no camera: nothing";
    wings.setCamera(&camera);
    wings.draw();
    wings.draw();
    // Two draws at 0.1 s each make 0.2 s, although no time is passed to draw.
    EXPECT_NEAR(effect->mPfxSystem.mSystemAge - age, 0.2f, 1e-5f) << "a fixed step a draw";
    wings.setVisible(false);
    wings.draw();
    EXPECT_NEAR(effect->mPfxSystem.mSystemAge - age, 0.2f, 1e-5f) << "hidden: nothing";
    wings.setVisible(true);
    // The effect is destroyed behind the widget's back, so the effect pointer must not be read
    // from here on. The next draw has to cope with a handle whose effect is gone.
    ClParticleManager::destroyParticle(handle, false);
    wings.draw();
    EXPECT_EQ(wings.getHandle(), handle) << "a dead effect keeps its handle until cleaned up";
    wings.cleanUp();
    EXPECT_EQ(wings.getHandle(), 0u);
    ParticleMachine::stop();
}

TEST_F(ClPickUpWidgetsTest, CollectedItemsFlyToTheCounterWhichShowsThemForFourSecondsOfGameTime)
{
    ClGameHudElementFactory& factory = ClGameHudElementFactory::instance();
    auto* counter = ClCollectibleCounterWidget::findInstance(
        named("collectiblecounter", factory.createCollectibleCounterWidget()));
    auto* pickups =
        ClCollectionPickUpWidget::findInstance(named("collectionwidget", factory.createCollectionPickupWidget()));
    ASSERT_TRUE(counter && pickups);
    ASSERT_TRUE(Hud::activateElementSubtree(ClHashedString("collectionwidget"), Hud::PRIORITY_OVERLAY));

    // A name that finds no prop takes no slot: the loop below can still fill all five.
    EXPECT_FALSE(pickups->addObjectByAssetName(ClHashedString("NoSuchProp"), 1, &mItem, false));
    for (int i = 0; i < ClCollectionPickUpWidget::scMaxObjects; ++i)
    {
        // Counts run from 10 to 14 in the order added. The counter later shows 14, the last
        // accepted one, and not the refused 20.
        EXPECT_TRUE(pickups->addObjectByAssetName(ClHashedString("GobstoneProp"), 10 + i, &mItem, false)) << i;
    }
    EXPECT_FALSE(pickups->addObjectByAssetName(ClHashedString("GobstoneProp"), 20, &mItem, false)) << "a sixth";

    // The game clock stopped: the models hang where they are.
    seconds(1.0f, 0.0f);
    EXPECT_NE(pickups->getObject(0).mpProp, nullptr);
    EXPECT_FALSE(active("collectiblecounter"));
    // Half a flight of game time hands the count over and frees the slots.
    seconds(0.7f);
    EXPECT_NE(pickups->getObject(0).mpProp, nullptr);
    seconds(0.1f);
    for (int i = 0; i < ClCollectionPickUpWidget::scMaxObjects; ++i)
    {
        EXPECT_EQ(pickups->getObject(i).mpProp, nullptr) << i;
    }
    EXPECT_TRUE(active("collectiblecounter"));
    EXPECT_STREQ(counter->getCountText(), "14");
    EXPECT_EQ(counter->getIcon()->getTextureAsset(), QzWidgetBuild::texture("GobStoneIcon"));
    EXPECT_FALSE(QzWidgetBuild::shown(counter->getInfoText()));
    // The counter appeared within the last 0.1 s, so after 3.9 s it has been up for at most 4.0 s,
    // and after another 0.2 s for at least 4.1 s.
    seconds(3.9f);
    EXPECT_TRUE(active("collectiblecounter"));
    seconds(0.2f);
    EXPECT_FALSE(active("collectiblecounter")) << "4.0 s of game time";
}

TEST_F(ClPickUpWidgetsTest, TheFirstOfAKindWaitsBesideTheHintOnMachineTimeThenFlies)
{
    ClGameHudElementFactory& factory = ClGameHudElementFactory::instance();
    ClHintWidget* hint = addHint();
    auto* pickups =
        ClCollectionPickUpWidget::findInstance(named("collectionwidget", factory.createCollectionPickupWidget()));
    ASSERT_TRUE(hint && pickups);
    ASSERT_TRUE(Hud::activateElementSubtree(ClHashedString("collectionwidget"), Hud::PRIORITY_OVERLAY));
    // The last argument marks the first of its kind, which makes the model wait for the hint
    // instead of flying at once.
    ASSERT_TRUE(pickups->addObjectByAssetName(ClHashedString("GobstoneProp"), 1, &mItem, true));
    EXPECT_TRUE(pickups->getObject(0).mFirstTime);
    // The hint freezes the game clock; the presentation runs on regardless.
    seconds(2.0f, 0.0f);
    EXPECT_TRUE(pickups->getObject(0).mFirstTime);
    EXPECT_NEAR(pickups->getObject(0).mCurTime, 2.0f, 2.0f * scFrame);
    EXPECT_NEAR(pickups->getCamera().mViewToWorldMatrix.getTranslation().x, 0.4f, 1e-4f) << "beside the pop-up";
    tickUntil([&] { return hint->isReadable(); });
    ClTriggerDecorator::triggerElement(hint->getTopLayer(), MASK_CONTINUE);
    // One frame is enough to notice the closed hint: the clock drops from over 2 s back to the
    // start of the flight and the camera returns to the centre.
    seconds(scFrame);
    EXPECT_FALSE(pickups->getObject(0).mFirstTime);
    EXPECT_LT(pickups->getObject(0).mCurTime, 2.0f * scFrame) << "the flight from its beginning";
    EXPECT_NEAR(pickups->getCamera().mViewToWorldMatrix.getTranslation().x, 0.0f, 1e-4f);
    // From here the flight follows the game clock, and 0.8 s is enough to free the slot, as for
    // ordinary items.
    seconds(0.8f);
    EXPECT_EQ(pickups->getObject(0).mpProp, nullptr);
}

TEST_F(ClPickUpWidgetsTest, TheCounterKnowsSixteenItemsAndTheRangedWeaponShowsItUntimed)
{
    ClCollectibleCounterWidget* counter = ClCollectibleCounterWidget::findInstance(
        named("collectiblecounter", ClGameHudElementFactory::instance().createCollectibleCounterWidget()));
    ASSERT_NE(counter, nullptr);
    const struct
    {
        const char* mpItem;
        int mCount;
        // A count of -1 gives an empty text, while 0 is still shown as a digit. The item without
        // an icon expects a null texture, so the previous item's icon must not linger.
        const char* mpText;
        const char* mpIcon; // null: the item has no icon
    } cases[] = {{"Tavik Primary", 3, "3", "RockIcon"},
                 {"Tavik Secondary", -1, "", "BallBearingIcon"},
                 {"Gobstones", 0, "0", "GobStoneIcon"},
                 {"Sword", 7, "7", nullptr},
                 {"Tavik Primary", 1234567, "1234567", "RockIcon"}};
    for (const auto& c : cases)
    {
        counter->setItemCount(QzMakeSymbol(c.mpItem), c.mCount);
        EXPECT_STREQ(counter->getCountText(), c.mpText) << c.mpItem;
        EXPECT_EQ(counter->getIcon()->getTextureAsset(), c.mpIcon ? QzWidgetBuild::texture(c.mpIcon) : nullptr)
            << c.mpItem;
    }
    // Five cases but four entries: the repeated item updates its existing entry instead of adding
    // another.
    EXPECT_EQ(counter->getCountableCount(), 4);
    // Fills the remaining twelve places with Item0 to Item11. The loop ends on the counter's own
    // total, so it relies on each new name adding one entry.
    for (int i = 0; counter->getCountableCount() < ClCollectibleCounterWidget::scMaxCountables; ++i)
    {
        counter->setItemCount(QzMakeSymbol(("Item" + std::to_string(i)).c_str()), i);
    }
    // A known item can still be updated when the table is full. It also sets the text and icon
    // that the refused item must leave untouched.
    counter->setItemCount(QzMakeSymbol("Tavik Primary"), 2);
    counter->setItemCount(QzMakeSymbol("A seventeenth"), 99);
    EXPECT_STREQ(counter->getCountText(), "2") << "a seventeenth item is ignored";
    EXPECT_EQ(counter->getIcon()->getTextureAsset(), QzWidgetBuild::texture("RockIcon"));

    // The ranged weapon's ammunition: shown until hidden, with the changed line.
    ClCollectibleCounterWidget::showCollectibleCounter(QzMakeSymbol("Tavik Secondary"), 12, true);
    EXPECT_STREQ(counter->getCountText(), "12");
    // Well past the 4.0 s after which a timed counter goes away.
    seconds(10.0f);
    EXPECT_TRUE(active("collectiblecounter"));
    EXPECT_TRUE(QzWidgetBuild::shown(counter->getInfoText()));
    ClCollectibleCounterWidget::hideCollectibleCounter();
    EXPECT_FALSE(active("collectiblecounter"));
    // Hiding also restores timed mode with a time-out of -1, so the untimed setting does not carry
    // over to the next showing.
    EXPECT_TRUE(counter->usesTimer());
    EXPECT_EQ(counter->getTimeOut(), -1.0f);
}
} // namespace
