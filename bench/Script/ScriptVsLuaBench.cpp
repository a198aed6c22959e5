#include <cmath>
#include <cstdio>
#include <string>

#include "ScriptVsLua.h"

// The script machine against Lua 5.4 on the same three computations, in one
// process: an integer loop, a float loop and recursive calls. Each run checks
// that both computed the same result and reports script time / Lua time.
namespace
{
using R = ScriptCode::Reg;

struct Workload
{
    const char* mpName;
    int32_t mN;
    const char* mpLua; // defines run(n), answering the result
    bool mFloat;
};

const Workload scaWorkloads[] = {
    {"integer loop", 100000, R"(
        function run(n)
            local s = 0
            for i = 0, n - 1 do
                s = s + i * 3
                if s > 1000000 then s = s - 1000000 end
            end
            return s
        end)",
     false},
    {"float loop", 100000, R"(
        function run(n)
            local x, y = 1.0, 0.0
            for i = 0, n - 1 do
                x = x * 0.999 + 0.5
                y = y + x * 0.25
            end
            return y
        end)",
     true},
    {"recursive calls", 22, R"(
        local function fib(n)
            if n < 2 then return n end
            return fib(n - 1) + fib(n - 2)
        end
        function run(n) return fib(n) end)",
     false},
};

// The same computations as compiled script: locals in the handler's frame
// (the frame word, then i, s / x, y above it); the result goes to global 0.
ScriptCode scriptOf(int workload, int32_t n, int16_t result)
{
    ScriptCode c;
    switch (workload)
    {
    case 0:
        c.reserve(2).pushInt(0).store(R::FRAME, 4).pushInt(0).store(R::FRAME, 8);
        c.label("loop").load(R::FRAME, 4).pushInt(n).compare(OP_LT).jumpIfFalse("end");
        c.load(R::FRAME, 8).load(R::FRAME, 4).pushInt(3).mul().add().store(R::FRAME, 8);
        c.load(R::FRAME, 8).pushInt(1000000).compare(OP_GT).jumpIfFalse("next");
        c.load(R::FRAME, 8).pushInt(1000000).sub().store(R::FRAME, 8);
        c.label("next").load(R::FRAME, 4).inc().store(R::FRAME, 4).jump("loop");
        c.label("end").load(R::FRAME, 8).store(R::BASE, result);
        break;
    case 1:
        c.reserve(3).pushInt(0).store(R::FRAME, 4).pushFloat(1.0f).store(R::FRAME, 8);
        c.pushFloat(0.0f).store(R::FRAME, 12);
        c.label("loop").load(R::FRAME, 4).pushInt(n).compare(OP_LT).jumpIfFalse("end");
        c.load(R::FRAME, 8).pushFloat(0.999f).fmul().pushFloat(0.5f).fadd().store(R::FRAME, 8);
        c.load(R::FRAME, 12).load(R::FRAME, 8).pushFloat(0.25f).fmul().fadd().store(R::FRAME, 12);
        c.load(R::FRAME, 4).inc().store(R::FRAME, 4).jump("loop");
        c.label("end").load(R::FRAME, 12).store(R::BASE, result);
        break;
    default:
        c.pushThis().pushInt(n).call("fib", 2).store(R::BASE, result);
        break;
    }
    return c.ret(1, 0);
}

// fib(object, n), the object's reference and n below the frame.
ScriptCode fibCode()
{
    return ScriptCode()
        .load(R::FRAME, -4)
        .pushInt(2)
        .compare(OP_LT)
        .jumpIfFalse("recurse")
        .load(R::FRAME, -4)
        .ret(2, 1)
        .label("recurse")
        .pushThis()
        .load(R::FRAME, -4)
        .dec()
        .call("fib", 2)
        .pushThis()
        .load(R::FRAME, -4)
        .pushInt(2)
        .sub()
        .call("fib", 2)
        .add()
        .ret(2, 1);
}

void BM_ScriptVsLua(benchmark::State& state)
{
    const int workload = static_cast<int>(state.range(0));
    const Workload& w = scaWorkloads[workload];
    state.SetLabel(w.mpName);
    QzStartBenchScript();
    ScriptImageBuilder b;
    const int result = b.addGlobals(1);
    const int cls = b.addClass("Bench");
    b.addFunction("fib", fibCode());
    b.addHandler(cls, 0, "Run", scriptOf(workload, w.mN, static_cast<int16_t>(result)));
    const int obj = b.addObject(cls, "bench");
    b.setStackBytes(8192);
    const std::vector<uint8_t> bytes = b.build();

    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    QzTimeScriptAgainstLua(state, bytes, obj, result, lua, w.mpLua, w.mN, [&w](uint32_t word, lua_State* l) {
        if (w.mFloat)
        {
            const double expected = lua_tonumber(l, -1);
            return std::fabs(QzWordAsFloat(word) - expected) <= 1e-3 * std::fabs(expected);
        }
        return static_cast<int32_t>(word) == lua_tointeger(l, -1);
    });
}
BENCHMARK(BM_ScriptVsLua)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
} // namespace
