/*
 * Base fixture for tests that run script code: it readies the heap and the script machine, places
 * a built image in console memory and loads it. Tests then address script memory by the references
 * the builder handed out, and read what handlers reported from sNotes.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzBE.h"
#include "support/ScriptImageBuilder.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"

// Console memory, a fresh script machine and a native "Note" that records
// its one integer argument, so handlers can report what they see.
class ScriptTest : public HeapTest
{
protected:
    // The callbacks and notes are static and outlive a test, so they are cleared here before the
    // machine starts.
    void SetUp() override
    {
        ClDevConsole::setMirrorToStderr(false);
        HeapTest::SetUp();
        ClScript::clearSavedState();
        ClScript::setObjectFactoryCB(nullptr);
        ClScript::setObjectRepositoryCB(nullptr);
        ClScript::initialize();
        sNotes.clear();
    }

    void TearDown() override
    {
        ClScript::reset();
        ClDevConsole::setMirrorToStderr(true);
    }

    bool load(const ScriptImageBuilder& builder)
    {
        // Kept after loading because tests need the image's size; the machine works on the placed
        // copy.
        mBytes = builder.build();
        mpImage = QzPlaceScriptImage(mBytes);
        return mpImage && ClScript::loadData(mpImage, static_cast<unsigned int>(mBytes.size()));
    }

    // Loads and binds "Note".
    void loadWithNote(const ScriptImageBuilder& builder)
    {
        // A failed assertion leaves just this helper, and the calling test runs on.
        ASSERT_TRUE(load(builder));
        ClScript::regNativeFunc("Note", &note);
    }

    static ClObjHeader* header(int ref) { return ClScript::refToHeader(ref); }
    static uint32_t word(int ref) { return QzReadBE32(ClScript::refToPtr(ref)); }
    static void setWord(int ref, uint32_t value) { QzWriteBE32(ClScript::refToPtr(ref), value); }
    static bool run(int objectRef, const char* event = "Run")
    {
        return ClScript::handleEvent(header(objectRef), event);
    }

    static void note()
    {
        int v = 0;
        ClScript::getParam(v);
        sNotes.push_back(v);
    }

    // Static because natives are bound as plain function pointers and have no fixture to write to.
    static inline std::vector<int> sNotes;
    std::vector<uint8_t> mBytes;
    ClScriptHeader* mpImage = nullptr;
};

inline uint32_t floatBits(float f)
{
    uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}
