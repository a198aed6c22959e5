// Control-map text: the input is compiled as a controller compiles a map (the
// machine's adapter factory, an 8 KB node allocator), then translated a few
// times over raw signals that all read 0.5.
#include <string>

#include "QzMachine/Dev/ClMemoryDataStream.h"
#include "QzMachine/Memory/ClLinearAllocator.h"
#include "QzMachine/Signals/Translation/Adapters/ClAdapterFactory.h"
#include "QzMachine/Signals/Translation/ClSignalParser.h"
#include "QzMachine/Signals/Translation/ClSignalTranslator.h"
#include "QzMachine/Signals/Translation/QzFilterFactory.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "fuzz/FuzzTarget.h"
#include "support/ControlMaps.h"
#include "support/FakeSignals.h"

namespace
{
// Every raw signal reads the same, whatever its name.
class HalfSource : public FakeSignalSource
{
public:
    // Ignoring both arguments means that a signal name invented by the input still yields a value.
    float getFloatValue(unsigned int, SYMBOL) const override { return 0.5f; }
    bool getBooleanValue(unsigned int, SYMBOL) const override { return true; }
};

// Each allocator is declared before the translator that receives its address, so it is built
// earlier and destroyed later than that translator.
struct ClControlMapFuzz
{
    ClLinearAllocator<8192> mAllocator;
    ClSignalTranslator mTranslator{&mAllocator};
    HalfSource mSource;
    FakeSignalSink mSink;
    // The player's path: the game's adapters bound to a player character.
    ClLinearAllocator<8192> mPlayerAllocator;
    ClSignalTranslator mPlayerTranslator{&mPlayerAllocator};
    ClPlayerObj mPlayer;
};
ClControlMapFuzz* spFuzz;

void setUp()
{
    // The static is built on the first setUp call and then reused, so run has to clear what the
    // previous input left.
    static ClControlMapFuzz sFuzz;
    spFuzz = &sFuzz;
}

void run(const uint8_t* data, size_t size)
{
    ClControlMapFuzz& f = *spFuzz;
    f.mTranslator.clearNodes();
    ClMemoryDataStream stream(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
    ClAdapterFactory& adapters = ClAdapterFactory::instance();
    // Both factories are shared, so they get this allocator only for the parse and are set back to
    // null right after it.
    QzFilterFactory::setAllocator(&f.mAllocator);
    adapters.mpAllocator = &f.mAllocator;
    ClSignalParser parser(&stream, &adapters, &f.mAllocator, &f.mTranslator);
    parser.exec();
    QzFilterFactory::setAllocator(nullptr);
    adapters.mpAllocator = nullptr;
    // Repeated passes let nodes that depend on earlier values, such as DERIVATIVE and INTEGRAL in
    // the seeds, see more than one sample.
    for (int i = 0; i < 3; ++i)
    {
        f.mTranslator.translate(&f.mSource, &f.mSink);
    }
    f.mTranslator.resetNodes();
    f.mTranslator.clearNodes();

    f.mPlayerTranslator.clearNodes();
    // The nodes are cleared first, because resetting the allocator gives up the memory they were
    // made in.
    f.mPlayerAllocator.reset();
    // The player outlives each input, so its listeners are emptied before the parse and again at
    // the end.
    f.mPlayer.mActionStateChangeListeners.clear();
    f.mPlayer.parseControlText(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size),
                               f.mPlayerTranslator, &f.mPlayerAllocator);
    f.mPlayerTranslator.translate(&f.mSource, &f.mSink);
    // Called while the parsed nodes still exist; they are cleared only afterwards.
    f.mPlayer.onActionStateChanged();
    f.mPlayerTranslator.clearNodes();
    f.mPlayer.mActionStateChangeListeners.clear();
}

// The last seed breaks off inside a SEQUENCE call, so parsing has to cope with a missing end.
std::vector<std::vector<uint8_t>> seeds()
{
    return {
        QzFuzzBytes(scLargestControlMap),
        QzFuzzBytes("Remote [ \"Wii Remote\" ] = { Name = \"Remote\" Signals [ \"Main\" ] = { Jump = \"B:a\" "
                    "Delta = \"E:CLOCK_DELTA\" Speed = \"PF:/Game/Speed\" Done = \"PB:/Story/Done\" "
                    "Look = SWITCH(\"RB:InvertYAxis\", \"F:stick_y\", MULTIPLY(\"F:stick_y\", -1)) "
                    "Sum = ADD(INTEGRAL(\"F:fs_x\"), DERIVATIVE(\"F:fs_x\")) Half = -0.5 } }"),
        QzFuzzBytes("Remote [ \"x\" ] = { Signals [ \"Main\" ] = { Cut = SEQUENCE(1, SET(\"B:a\"), STEPS(\"B:a\""),
    };
}
} // namespace

TARVO_FUZZ_TARGET(ControlMap, setUp, run, seeds)
