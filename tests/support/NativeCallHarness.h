/*
 * Generates a small script around the declared natives, loads it and passes words in and out
 * through two blocks of script globals. The order is `declare`, then `load`, then `invoke` as
 * often as wanted; `call` does all three for a single native. `load` records where the blocks and
 * the caller object lie, and `invoke` depends on those values.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzMath/QzBE.h"
#include "support/ScriptImageBuilder.h"

// Calls natives as a compiled script would. The image holds what the test
// put in `mBuilder`, plus a caller object with one handler per declared
// native: it pushes the parameter words given to `invoke`, calls the native
// and keeps the words it answers. `bind` runs once the image is in.
class NativeCallHarness
{
public:
    static constexpr int scMaxWords = 64;

    // `bind` must hold a callable, since `load` runs it without a check and an empty std::function
    // throws.
    explicit NativeCallHarness(std::function<void()> bind) : mBind(std::move(bind)) {}

    ScriptImageBuilder mBuilder;

    // Takes effect at the next `load`, which generates the handler; declaring a name again
    // replaces its entry.
    void declare(const std::string& name, int words, int resultWords, bool latent = false)
    {
        mNatives[name] = {words, resultWords, latent};
    }

    bool load()
    {
        ClScript::reset();
        // Works on a copy, so a second `load` doesn't add the globals and the caller class to
        // `mBuilder` twice.
        ScriptImageBuilder b = mBuilder;
        mIn = b.addGlobals(scMaxWords);
        mOut = b.addGlobals(scMaxWords);
        const int cls = b.addClass("NativeCaller");
        for (const auto& [name, n] : mNatives)
        {
            b.addNative(name);
            ScriptCode code;
            for (int i = 0; i < n.mWords; ++i)
            {
                code.load(ScriptCode::Reg::BASE, static_cast<int16_t>(mIn + 4 * i));
            }
            if (n.mLatent)
            {
                code.latent(name, static_cast<int16_t>(n.mWords)).suspend(1);
            }
            else
            {
                code.native(name, static_cast<int16_t>(n.mWords));
            }
            // Results are stored last word first: with two, mOut + 4 is filled before mOut, which
            // leaves word 0 at the start of the block.
            for (int i = n.mResultWords - 1; i >= 0; --i)
            {
                code.store(ScriptCode::Reg::BASE, static_cast<int16_t>(mOut + 4 * i));
            }
            code.ret(1, 0);
            b.addHandler(cls, 0, "Call_" + name, code);
        }
        mCaller = b.addObject(cls, "caller");
        mImage = b.build();
        ClScriptHeader* image = QzPlaceScriptImage(mImage);
        // A failed load returns before `mBind`, so natives are not bound without an image.
        if (!image || !ClScript::loadData(image, static_cast<unsigned int>(mImage.size())))
        {
            return false;
        }
        mBind();
        return true;
    }

    // The words the native answered (empty for an undeclared name).
    std::vector<uint32_t> invoke(const std::string& name, const std::vector<uint32_t>& words)
    {
        const auto found = mNatives.find(name);
        if (found == mNatives.end() || words.size() > scMaxWords)
        {
            return {};
        }
        for (size_t i = 0; i < words.size(); ++i)
        {
            QzWriteBE32(ClScript::refToPtr(mIn + 4 * static_cast<int>(i)), words[i]);
        }
        // Marks the result words beforehand, so one the handler didn't store reads as 0xDEADBEEF
        // and not as the answer of an earlier call.
        for (int i = 0; i < found->second.mResultWords; ++i)
        {
            QzWriteBE32(ClScript::refToPtr(mOut + 4 * i), 0xDEADBEEFu);
        }
        ClScript::handleEvent(ClScript::refToHeader(mCaller), ("Call_" + name).c_str());
        std::vector<uint32_t> out;
        for (int i = 0; i < found->second.mResultWords; ++i)
        {
            out.push_back(QzReadBE32(ClScript::refToPtr(mOut + 4 * i)));
        }
        return out;
    }

    struct Result
    {
        bool mLoaded = false;
        std::vector<uint32_t> mWords;
    };

    // One call on a fresh image.
    Result call(const std::string& name, const std::vector<uint32_t>& words, int resultWords)
    {
        // Drops every earlier declaration, so the new image has a handler for this native alone.
        // `mLoaded` tells a failed load from a native that answers no words.
        mNatives.clear();
        declare(name, static_cast<int>(words.size()), resultWords);
        Result result;
        result.mLoaded = load();
        if (result.mLoaded)
        {
            result.mWords = invoke(name, words);
        }
        return result;
    }

    int caller() const { return mCaller; }

    static uint32_t word(float f)
    {
        // Copies the bits without converting the value: 1.0f gives 0x3F800000.
        uint32_t w;
        std::memcpy(&w, &f, 4);
        return w;
    }
    static float asFloat(uint32_t w)
    {
        float f;
        std::memcpy(&f, &w, 4);
        return f;
    }

private:
    struct Native
    {
        int mWords, mResultWords;
        bool mLatent;
    };
    std::function<void()> mBind;
    std::map<std::string, Native> mNatives;
    std::vector<uint8_t> mImage;
    int mIn = 0, mOut = 0, mCaller = 0;
};
