#pragma once
#include <cstdint>

#include "QzEngine/Graphics/Shader/ClShaderSystem.h"

// Maps the render-function ids that stored passes hold to the render
// callbacks of the modules that draw.
class ClRenderFuncWii
{
public:
    static constexpr int scEntryCount = 36;
    struct Entry
    {
        const char* mName;
        uint32_t mId;
        QzRenderCallback mpCallback;
    };

    // Makes the callback records the passes' slots will lead to.
    static void Initialize();
    // Each pass's render-function id becomes the record of its callback (id 0:
    // none); an id the table does not hold stays as it is.
    static void RegisterShader(ClShaderInstance* instance);
    static const Entry& getEntry(int index);
    // The callback of an id, null when the table does not hold it.
    static QzRenderCallback lookup(uint32_t id, bool* found = nullptr);
};
