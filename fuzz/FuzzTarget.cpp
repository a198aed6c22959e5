/*
 * Keeps the list of fuzz targets and the process-wide state they run on. Targets are added during
 * static initialization, and a runner then picks one and hands inputs to runOne. That call
 * performs the target's set-up if it is still due, runs the input and rolls memory back. The disc,
 * the memory flag and the names already set up sit in one ClFuzzData reached through data(), so
 * targets in one process share them.
 */
#include "fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "HostSdk/AX/AX.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "support/TestDisc.h"

namespace
{
struct ClFuzzData
{
    std::vector<ClFuzzTarget> mTargets;
    std::vector<std::string> mSetUpDone;
    bool mbMemoryStarted = false;
    std::unique_ptr<TestDisc> mpDisc;
};

// A local static, because add is called from static initializers of other source files, whose
// order is not fixed. A namespace-scope object might not be constructed yet when the first target
// arrives.
ClFuzzData& data()
{
    static ClFuzzData sData;
    return sData;
}

// The file layer works over the disc folder, so it stops before the TestDisc is destroyed.
void removeDisc()
{
    TestDisc::stopFileLayer();
    data().mpDisc.reset();
}
} // namespace

bool QzFuzz::add(const ClFuzzTarget& target)
{
    data().mTargets.push_back(target);
    return true;
}

unsigned int QzFuzz::getCount()
{
    return static_cast<unsigned int>(data().mTargets.size());
}

const ClFuzzTarget& QzFuzz::get(unsigned int index)
{
    // at() throws on an index out of range. The reference holds only until another add makes the
    // vector grow.
    return data().mTargets.at(index);
}

const ClFuzzTarget* QzFuzz::find(const std::string& name)
{
    for (const ClFuzzTarget& target : data().mTargets)
    {
        if (name == target.mpName)
        {
            return &target;
        }
    }
    return nullptr;
}

void QzFuzz::setUp(const ClFuzzTarget& target)
{
    for (const std::string& done : data().mSetUpDone)
    {
        if (done == target.mpName)
        {
            return;
        }
    }
    data().mSetUpDone.push_back(target.mpName);
    startMemory();
    target.mpSetUp();
}

void QzFuzz::runOne(const ClFuzzTarget& target, const uint8_t* bytes, size_t size)
{
    // Set-up comes before the mark is read, so what it allocates permanently lies below the mark
    // and survives the rollback for later inputs.
    setUp(target);
    const unsigned int permanent = ClMemory::hostGetPermanentMark();
    ClMemory::setFrame(scInputFrame);
    target.mpRun(bytes, size);
    ClMemory::rollbackFrame(scInputFrame);
    ClMemory::hostRollbackPermanent(permanent);
    ClDevConsole::reset();
}

void QzFuzz::startMemory()
{
    if (data().mbMemoryStarted)
    {
        return;
    }
    data().mbMemoryStarted = true;
    // The log still keeps its ring (loaders write to it), but thousands of
    // inputs a second must not flood the terminal.
    ClDevConsole::setMirrorToStderr(std::getenv("TARVO_FUZZ_LOG") != nullptr);
    OSInit();
    if (!ClMemory::initialize() || !ClMemoryArena1::initialize())
    {
        std::fprintf(stderr, "fuzz: console memory did not start\n");
        std::abort();
    }
}

void QzFuzz::startFileLayer()
{
    if (data().mpDisc)
    {
        return;
    }
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    data().mpDisc = std::make_unique<TestDisc>(tmp && *tmp ? tmp : "/tmp");
    if (!data().mpDisc->startFileLayer())
    {
        std::fprintf(stderr, "fuzz: the file layer did not start\n");
        std::abort();
    }
    // Registered after data() has built its static, so at exit it runs before that static is
    // destroyed.
    std::atexit(removeDisc);
}

void QzFuzz::startSound()
{
    startMemory();
    startFileLayer();
    ClFile::hostSetLoadsSettle(true);
    OSHostSetManualTime(true);
    AXHostSetOffline(true);
    if (!ClAudioVirtualMachine::initialize(ClAudioData::resultHandler()))
    {
        std::fprintf(stderr, "fuzz: the sound system did not start\n");
        std::abort();
    }
    ClAudioVirtualMachine::setLanguage("us");
}

void QzFuzz::writeDiscFile(const std::string& path, const uint8_t* bytes, size_t size)
{
    // Needs startFileLayer first, as mpDisc is null until then.
    data().mpDisc->addFile(path, std::vector<uint8_t>(bytes, bytes + size));
}

void QzFuzz::removeDiscFile(const std::string& path)
{
    // The result is ignored, so removing a file that does not exist is no error; QzFuzzLoadWad
    // relies on that.
    std::remove((data().mpDisc->root() + "/" + path).c_str());
}

std::vector<uint8_t> QzFuzzBytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> QzFuzz::tagged(uint8_t tag, const std::vector<uint8_t>& body)
{
    // reserve + push_back: GCC's -O3 bounds check misreads an insert after a one-element brace-init.
    std::vector<uint8_t> input;
    input.reserve(body.size() + 1);
    input.push_back(tag);
    input.insert(input.end(), body.begin(), body.end());
    return input;
}
