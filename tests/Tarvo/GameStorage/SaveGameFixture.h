/*
 * Builds the whole environment that the save and load tests need, drives it frame by frame and
 * offers short queries on what the player would see. SetUp fills a test disc and flash and starts
 * the persistent store, players, HUD and storage flows; TearDown resets that shared static state
 * so that the next test starts fresh. A test can run real flows with press() and settle(), or
 * place a processor in a chosen stage with waitIn() and feed it a result with answer().
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Memory/ClLinearAllocator.h"
#include "Tarvo/GameStorage/ClAutosaveManager.h"
#include "Tarvo/GameStorage/ClStorageProcessor.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClFadeWidget.h"
#include "Tarvo/GameUI2/Widgets/ClLoadGameWidget.h"
#include "Tarvo/GameUI2/Widgets/ClStorageActivityMessageWidget.h"
#include "Tarvo/GameUI2/Widgets/ClStringInputWidget.h"
#include "Tarvo/Mode/ClGameModeTransition.h"
#include "support/SaveFileWriter.h"
#include "support/StorageFixture.h"
#include "support/StoreWriter.h"

// The storage flows over a test flash whose save directory is complete (four
// reserved slots), a store definition, two players with player 1 on the
// profile manager's first profile, and the storage dialogs and flow screens
// registered.
class SaveGameFixture : public StorageFixture
{
protected:
    void SetUp() override
    {
        ClDevConsole::setMirrorToStderr(false);
        StorageFixture::SetUp();
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(mDisc.startFileLayer());
        // The definition must be on the disc before initializeAll() below, which sets the stores
        // up from it. storeInt() and setStoreInt() work on its word keys, for example /Story/Gold,
        // which is given 10.
        mDisc.addFile("ww/db/store.bin", StoreWriter()
                                             .addWord("/Game/SpawnId", 0)
                                             .addWord("/Player/Character", 1)
                                             .addWord("/Story/Chapter", 1)
                                             .addWord("/Story/Gold", 10)
                                             .addBool("/Story/Door", false)
                                             .build());
        ClPersistentStore::hostReset();
        ClPersistentStore::initializeAll();
        ClClock::initialize();
        ClGameModeTransition::hostReset();
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(2);
        // The players must exist before one can be found and given a profile.
        QzPlayerManagement::findPlayer(1)->setProfile(ClProfileManager_Base::instance()->getProfile(0));

        QzHudManagement::hostResetElements();
        QzLoadGameManagement::hostReset();
        for (const char* name : {"selectdifficulty", "selectbrightness"})
        {
            // The character at index 6 follows "select": 'd' picks screen 0 for the difficulty,
            // 'b' picks screen 1 for the brightness.
            QzHudManagement::registerNamedElement(ClHashedString(name), &mScreens[name[6] == 'd' ? 0 : 1],
                                                  QzHudManagement::eManager1);
        }
        QzHudManagement::registerNamedElement(ClHashedString("loadgame"), &mSlots, QzHudManagement::eManager1);
        QzHudManagement::registerNamedElement(ClHashedString("FadeWidget"), &mFade, QzHudManagement::eManager1);
        // Set after hostReset() and before initialize(), so that the flows start with the
        // allocator in place.
        QzLoadGameManagement::setFileListAllocator(&mNames, 64);
        QzLoadGameManagement::initialize();
        for (const char* name : {"banner.bin", "hardware.cfg", "video.cfg", "default.prf", "thorn00.prf", "thorn01.prf",
                                 "thorn02.prf", "thorn03.prf"})
        {
            // These files only have to exist with some content: 100 bytes of 7 each. The save
            // slots below get a properly written empty save instead.
            mFlash.addFile(name, std::vector<uint8_t>(100, 7));
        }
        for (const char* name : {"thorn00.sav", "thorn01.sav", "thorn02.sav", "thorn03.sav"})
        {
            mFlash.addFile(name, SaveFileWriter::empty());
        }
    }

    void TearDown() override
    {
        // The HUD holds pointers to widgets that are members of the fixture, so the elements are
        // reset here, before those members are destroyed.
        QzLoadGameManagement::hostReset();
        QzHudManagement::hostResetElements();
        QzPlayerManagement::hostReset();
        ClPersistentStore::hostReset();
        TestDisc::stopFileLayer();
        StorageFixture::TearDown();
        ClDevConsole::setMirrorToStderr(true);
    }

    // One frame of what the machine and the level tick for the storage flows.
    void frame()
    {
        // The profile manager and the storage manager move on first, so the flows tick last and
        // can see what finished in the same frame.
        ClProfileManager_Base::instance()->tick(1.0f / 60.0f, 1.0f / 60.0f);
        manager().tick(1.0f / 60.0f, 1.0f / 60.0f);
        QzLoadGameManagement::tick();
    }
    // Frames until the flash and the storage queue are quiet: a flow then
    // waits for the player, or has ended.
    void settle(int limit = 3000)
    {
        // Three quiet frames in a row are needed, since a flow may queue its next request a frame
        // after the last one ended; a busy frame sets the count back to 0. At the limit, 3000
        // frames or 50 seconds of game time, the loop just stops without failing the test.
        int quiet = 0;
        for (int i = 0; i < limit && quiet < 3; ++i)
        {
            frame();
            const bool busy = manager().getQueuedCount() > 0 || NANDHostGetPendingCount() > 0;
            quiet = busy ? 0 : quiet + 1;
        }
    }
    // Sends one UI event and runs the flow on to its next stop, so the caller can check focus()
    // right away.
    void press(ClStorageEventAction::eEvent event, int argument = 0)
    {
        QzLoadGameManagement::handleUiEvent(event, argument);
        settle();
    }

    // An id chosen by the fixture. waitIn() stores it in the processor and answer() sends it back,
    // so the result matches without a real storage request.
    static constexpr QzStorage::RequestId scPending = QzStorage::RequestId(900);
    // The processor current and started, waiting in `stage` for the result of scPending.
    template <typename P> static void waitIn(P& processor, unsigned int stage)
    {
        // A processor that is already queued is not added again, so a test can call this
        // repeatedly to move the same one between stages.
        if (!QzLoadGameManagement::detail::isQueued(&processor))
        {
            ASSERT_TRUE(QzLoadGameManagement::detail::addProcessor(&processor));
        }
        processor.setStarted(true);
        processor.mStage = stage;
        processor.mRequestId = scPending;
    }
    static void answer(QzStorage::Error error) { QzLoadGameManagement::handleStorageResult({scPending, error}); }

    // The dialog or screen with the focus, "" for none.
    static std::string focus()
    {
        const SYMBOL top = QzHudManagement::getFocus().getSymbol();
        for (const char* name : {"storage_message", "storage_confirmation", "storage_activity_dialog", "loadgame",
                                 "namesaveslot", "selectdifficulty", "selectbrightness"})
        {
            if (top == QzMakeSymbol(name))
            {
                return name;
            }
        }
        // "?" tells a focused element that is not in the list apart from no focus at all.
        return top == SYMBOL_NULL ? "" : "?";
    }
    // The string id of the n-th text of a dialog (0 the message, 1 and 2 the buttons).
    static SYMBOL dialogText(const char* dialog, int n)
    {
        // Starts at the dialog's first child and takes n sibling steps, so n = 2 reads the third
        // child. A missing dialog, a chain that is too short or a child that is not a text gives
        // SYMBOL_NULL.
        InHudElement* child = QzHudManagement::getUntypedNamedElement(ClHashedString(dialog));
        child = child ? child->getChild() : nullptr;
        for (int i = 0; i < n && child; ++i)
        {
            child = child->getSibling();
        }
        ClTextWidget* text = ClTextWidget::findInstance(child);
        return text ? text->getStringId() : SYMBOL_NULL;
    }
    static QzLoadGameManagement::detail::ClAutosaveManager& autosave()
    {
        return QzLoadGameManagement::detail::ClAutosaveManager::instance();
    }
    static ClStringInputWidget* nameField()
    {
        return QzHudManagement::getNamedElement<ClStringInputWidget>(ClHashedString("namesaveslot"));
    }
    static ClStorageActivityMessageWidget* activity()
    {
        return QzHudManagement::getNamedElement<ClStorageActivityMessageWidget>(
            ClHashedString("storage_activity_message"));
    }
    static int storeInt(ClPersistentStore& store, const char* key)
    {
        // Goes from name to symbol to index to the address of the value, so the key has to be an
        // integer entry of the definition.
        return *store.getIntData(ClPersistentStore::getIndex(QzMakeSymbol(key)));
    }
    static void setStoreInt(ClPersistentStore& store, const char* key, int value)
    {
        *store.getIntData(ClPersistentStore::getIndex(QzMakeSymbol(key))) = value;
    }

    TestDisc mDisc{testing::TempDir()};
    ClLoadGameWidget mSlots;
    ClEmptyWidget mScreens[2];
    ClFadeWidget mFade;
    ClLinearAllocator<16384> mNames;
};
