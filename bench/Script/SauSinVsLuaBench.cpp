#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>

extern "C"
{
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzBE.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/ScriptImageBuilder.h"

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
    OSInit();
    ClMemory::initialize();
    ClDevConsole::setMirrorToStderr(false);
    ClScript::initialize();

    ScriptImageBuilder b;
    const int result = b.addGlobals(1);
    b.addNative("sauSin");
    const int cls = b.addClass("Bench");
    b.addHandler(cls, 0, "Run", loop(static_cast<int16_t>(result)));
    const int obj = b.addObject(cls, "bench");
    const std::vector<uint8_t> bytes = b.build();
    ClScriptHeader* image = QzPlaceScriptImage(bytes);
    if (!ClScript::loadData(image, static_cast<unsigned int>(bytes.size())))
    {
        state.SkipWithError("image refused");
        return;
    }
    QzRegUtilWrappers();
    ClObjHeader* header = ClScript::refToHeader(obj);

    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    lua_register(lua, "csin", &luaSin);
    if (luaL_dostring(lua, scpLua) != LUA_OK)
    {
        state.SkipWithError(lua_tostring(lua, -1));
        lua_close(lua);
        return;
    }

    std::chrono::steady_clock::duration scriptTime{};
    std::chrono::steady_clock::duration luaTime{};
    bool same = true;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        ClScript::handleEvent(header, "Run");
        const auto t1 = std::chrono::steady_clock::now();
        lua_getglobal(lua, "run");
        lua_pushinteger(lua, scCalls);
        lua_call(lua, 1, 1);
        const auto t2 = std::chrono::steady_clock::now();
        scriptTime += t1 - t0;
        luaTime += t2 - t1;
        const uint32_t word = QzReadBE32(ClScript::refToPtr(result));
        float f;
        std::memcpy(&f, &word, 4);
        const double expected = lua_tonumber(lua, -1);
        // The script sums in single precision.
        same = same && std::fabs(f - expected) <= 1e-2 * std::fabs(expected) + 1.0;
        lua_pop(lua, 1);
    }
    if (!same)
    {
        state.SkipWithError("the script and Lua computed different sums");
    }
    state.counters["script/lua"] = std::chrono::duration<double>(scriptTime).count() /
                                   std::chrono::duration<double>(luaTime).count();
    lua_close(lua);
    ClScript::reset();
}
BENCHMARK(BM_SauSinVsLua)->Unit(benchmark::kMillisecond);
} // namespace
