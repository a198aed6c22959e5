#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzMath/QzBE.h"
#include "support/ScriptImageBuilder.h"

// Calls one native as a compiled script would: a fresh image holding what the
// test put in `mBuilder`, plus a caller object whose handler pushes the given
// parameter words, calls the native and keeps the words it answers. `bind`
// registers the natives once the image is in.
class NativeCallHarness
{
public:
    using Bind = void (*)();

    explicit NativeCallHarness(Bind bind) : mpBind(bind) {}

    ScriptImageBuilder mBuilder;

    struct Result
    {
        bool mLoaded = false;
        std::vector<uint32_t> mWords; // the words answered, first pushed first
    };

    Result call(const std::string& name, const std::vector<uint32_t>& words, int resultWords)
    {
        Result result;
        ClScript::reset();
        ScriptImageBuilder b = mBuilder;
        const int out = b.addGlobals(static_cast<uint32_t>(resultWords > 0 ? resultWords : 1));
        b.addNative(name);
        ScriptCode code;
        for (uint32_t w : words)
        {
            code.pushInt(static_cast<int32_t>(w));
        }
        code.native(name, static_cast<int16_t>(words.size()));
        for (int i = resultWords - 1; i >= 0; --i)
        {
            code.store(ScriptCode::Reg::BASE, static_cast<int16_t>(out + 4 * i));
        }
        code.ret(0, 0);
        const int cls = b.addClass("NativeCaller");
        b.addHandler(cls, 0, "Call", code);
        const int caller = b.addObject(cls, "caller");
        mImage = b.build();
        ClScriptHeader* image = QzPlaceScriptImage(mImage);
        if (!image || !ClScript::loadData(image, static_cast<unsigned int>(mImage.size())))
        {
            return result;
        }
        result.mLoaded = true;
        mpBind();
        ClScript::handleEvent(ClScript::refToHeader(caller), "Call");
        for (int i = 0; i < resultWords; ++i)
        {
            result.mWords.push_back(QzReadBE32(ClScript::refToPtr(out + 4 * i)));
        }
        return result;
    }

    // A float as the word a script pushes.
    static uint32_t word(float f)
    {
        uint32_t w;
        static_assert(sizeof w == sizeof f);
        __builtin_memcpy(&w, &f, 4);
        return w;
    }
    static float asFloat(uint32_t w)
    {
        float f;
        __builtin_memcpy(&f, &w, 4);
        return f;
    }

private:
    Bind mpBind;
    std::vector<uint8_t> mImage;
};
