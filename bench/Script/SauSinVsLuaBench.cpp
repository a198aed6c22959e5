#include <cmath>

#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "ScriptVsLua.h"

// A script loop calling the native "sauSin" 10^5 times against Lua 5.4 calling
// a registered C function as often, in one process; reports script / Lua time.
namespace
{
using R = ScriptCode::Reg;
constexpr int32_t scCalls = 100000;

int luaSin(lua_State* lua)
{
    lua_pushnumber(lua, std::sin(static_cast<float>(luaL_checknumber(lua, 1))));
    return 1;
}

const char* const scpLua = R"(
    function run(n)
        local s = 0.0
        for i = 0, n - 1 do
            s = s + csin(i * 0.001)
        end
        return s
    end)";

// Locals i and s above the frame word; the sum goes to the result global.
ScriptCode loop(int16_t result)
{
    ScriptCode c;
    c.reserve(2).pushInt(0).store(R::FRAME, 4).pushFloat(0.0f).store(R::FRAME, 8);
    c.label("loop").load(R::FRAME, 4).pushInt(scCalls).compare(OP_LT).jumpIfFalse("end");
    c.load(R::FRAME, 4).itof().pushFloat(0.001f).fmul().native("sauSin", 1);
    c.load(R::FRAME, 8).fadd().store(R::FRAME, 8);
    c.load(R::FRAME, 4).inc().store(R::FRAME, 4).jump("loop");
    c.label("end").load(R::FRAME, 8).store(R::BASE, result);
    return c.ret(1, 0);
}

void BM_SauSinVsLua(benchmark::State& state)
{
    QzStartBenchScript();
    ScriptImageBuilder b;
    const int result = b.addGlobals(1);
    b.addNative("sauSin");
    const int cls = b.addClass("Bench");
    b.addHandler(cls, 0, "Run", loop(static_cast<int16_t>(result)));
    const int obj = b.addObject(cls, "bench");
    const std::vector<uint8_t> bytes = b.build();

    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    lua_register(lua, "csin", &luaSin);
    // The script sums in single precision.
    QzTimeScriptAgainstLua(state, bytes, obj, result, lua, scpLua, scCalls, [](uint32_t word, lua_State* l) {
        const double expected = lua_tonumber(l, -1);
        return std::fabs(QzWordAsFloat(word) - expected) <= 1e-2 * std::fabs(expected) + 1.0;
    }, &QzRegUtilWrappers);
}
BENCHMARK(BM_SauSinVsLua)->Unit(benchmark::kMillisecond);
} // namespace
