/*
 * Times a hand-assembled script handler on the script machine and reports instructions per second.
 * The image is built and loaded, the native is registered, and each iteration then sends the
 * object one "Run" event, which executes the whole loop. The instruction count is worked out by
 * hand, so it must follow any change to the script code.
 */
#include <benchmark/benchmark.h>

#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/ScriptImageBuilder.h"

namespace
{
using R = ScriptCode::Reg;

int sTicks = 0;
void tick()
{
    ++sTicks;
}

// A tight script loop: integer and float arithmetic, compares, jumps and a
// native call every 16 iterations. Reported as script instructions per second.
void BM_ScriptLoop(benchmark::State& state)
{
    const int32_t n = static_cast<int32_t>(state.range(0));
    QzBenchOSInit();
    ClMemory::initialize();
    ClDevConsole::setMirrorToStderr(false);
    ClScript::initialize();

    ScriptImageBuilder b;
    b.addNative("Tick");
    const int cls = b.addClass("Bench");
    ScriptCode code;
    code.pushInt(0).store(R::THIS, 36).pushInt(0).store(R::THIS, 40).pushFloat(1.0f).store(R::THIS, 44);
    code.label("loop").load(R::THIS, 36).pushInt(n).compare(OP_LT).jumpIfFalse("end");           // 4
    code.load(R::THIS, 40).load(R::THIS, 36).add().pushInt(3).mul().store(R::THIS, 40);          // 6
    code.load(R::THIS, 44).pushFloat(0.5f).fmul().finc().store(R::THIS, 44);                     // 5
    // A nonzero remainder skips the call, so Tick runs at 0, 16, 32 and so on.
    code.load(R::THIS, 36).pushInt(16).mod().jumpIfTrue("skip").native("Tick", 0).label("skip"); // 4 (+1)
    code.load(R::THIS, 36).inc().store(R::THIS, 36).jump("loop");                                // 4
    code.label("end").ret(1, 0);
    b.addHandler(cls, 0, "Run", code);
    const int obj = b.addObject(cls, "bench", "", 3);
    const std::vector<uint8_t> bytes = b.build();
    ClScriptHeader* image = QzPlaceScriptImage(bytes);
    if (!ClScript::loadData(image, static_cast<unsigned int>(bytes.size())))
    {
        state.SkipWithError("image refused");
        return;
    }
    ClScript::regNativeFunc("Tick", &tick);
    ClObjHeader* header = ClScript::refToHeader(obj);

    for (auto _ : state)
    {
        ClScript::handleEvent(header, "Run");
    }
    // Six instructions set up, 23 run per pass, one more per Tick call (rounded up), then four for
    // the failing loop test and one return. For n = 10000 that is 6 + 230000 + 625 + 4 + 1 =
    // 230636.
    const int64_t perRun = 6 + 23 * static_cast<int64_t>(n) + (n + 15) / 16 + 4 + 1;
    state.SetItemsProcessed(state.iterations() * perRun);
    benchmark::DoNotOptimize(sTicks);
    ClScript::reset();
}
BENCHMARK(BM_ScriptLoop)->Arg(10000);
} // namespace
