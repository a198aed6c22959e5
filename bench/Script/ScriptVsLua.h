#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C"
{
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzBE.h"
#include "support/ScriptImageBuilder.h"

// One script machine over fresh console memory, for a benchmark against Lua.
inline void QzStartBenchScript()
{
    QzBenchOSInit();
    ClMemory::initialize();
    ClDevConsole::setMirrorToStderr(false);
    ClScript::initialize();
}

// Times the object's "Run" handler against Lua's run(n) once an iteration,
// each on the same work. `same(resultWord, lua)` checks the two results (Lua's
// on the top of its stack); the counter "script/lua" is the ratio of the times.
// `bind`, if given, runs once the image is loaded (natives bind to it). Takes
// the Lua state over and resets the script machine at the end.
template <class Same>
void QzTimeScriptAgainstLua(benchmark::State& state, const std::vector<uint8_t>& image, int object, int result,
                            lua_State* lua, const char* luaSource, int64_t n, Same same, void (*bind)() = nullptr)
{
    ClScriptHeader* header = QzPlaceScriptImage(image);
    if (!ClScript::loadData(header, static_cast<unsigned int>(image.size())))
    {
        state.SkipWithError("image refused");
        lua_close(lua);
        return;
    }
    if (bind)
    {
        bind();
    }
    ClObjHeader* obj = ClScript::refToHeader(object);
    if (luaL_dostring(lua, luaSource) != LUA_OK)
    {
        state.SkipWithError(lua_tostring(lua, -1));
        lua_close(lua);
        return;
    }
    std::chrono::steady_clock::duration scriptTime{};
    std::chrono::steady_clock::duration luaTime{};
    bool agree = true;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        ClScript::handleEvent(obj, "Run");
        const auto t1 = std::chrono::steady_clock::now();
        lua_getglobal(lua, "run");
        lua_pushinteger(lua, n);
        lua_call(lua, 1, 1);
        const auto t2 = std::chrono::steady_clock::now();
        scriptTime += t1 - t0;
        luaTime += t2 - t1;
        agree = agree && same(QzReadBE32(ClScript::refToPtr(result)), lua);
        lua_pop(lua, 1);
    }
    if (!agree)
    {
        state.SkipWithError("the script and Lua computed different results");
    }
    state.counters["script/lua"] =
        std::chrono::duration<double>(scriptTime).count() / std::chrono::duration<double>(luaTime).count();
    lua_close(lua);
    ClScript::reset();
}

// A result word read as the float it holds.
inline float QzWordAsFloat(uint32_t word)
{
    float f;
    std::memcpy(&f, &word, 4);
    return f;
}
