#pragma once
#include <string>
#include <vector>

#include "QzEngine/Game/Script/ClScript.h"
#include "support/ScriptImageBuilder.h"

// Which script events an object's class hears, by name and in order: each
// event given to `handle` gets a handler that calls the native "RecordEvent"
// with the event's index. One recorder is live at a time (the native is a
// plain function); bind it after the image is loaded.
class ScriptEventRecorder
{
public:
    ScriptEventRecorder() { spLive = this; }
    ~ScriptEventRecorder()
    {
        if (spLive == this)
        {
            spLive = nullptr;
        }
    }
    ScriptEventRecorder(const ScriptEventRecorder&) = delete;
    ScriptEventRecorder& operator=(const ScriptEventRecorder&) = delete;

    // Once per image, before any handler is added.
    static void declare(ScriptImageBuilder& b) { b.addNative("RecordEvent"); }
    // `argumentWords` as the event is raised: its parameters plus the object.
    void handle(ScriptImageBuilder& b, int cls, const std::string& event, int16_t argumentWords = 1)
    {
        b.addHandler(cls, 0, event,
                     ScriptCode().pushInt(int(mNames.size())).native("RecordEvent", 1).ret(argumentWords, 0));
        mNames.push_back(event);
    }
    static void bind() { ClScript::regNativeFunc("RecordEvent", &record); }

    const std::vector<std::string>& events() const { return mEvents; }
    void clear() { mEvents.clear(); }

private:
    static void record()
    {
        int index = -1;
        ClScript::getParam(index);
        if (spLive && index >= 0 && index < int(spLive->mNames.size()))
        {
            spLive->mEvents.push_back(spLive->mNames[size_t(index)]);
        }
    }

    std::vector<std::string> mNames;
    std::vector<std::string> mEvents;
    static inline ScriptEventRecorder* spLive = nullptr;
};
