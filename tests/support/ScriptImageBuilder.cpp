/*
 * Assembles script bytecode and lays it out as one loadable image. ScriptCode appends encoded
 * instructions and notes where jumps and named calls need an operand; bytes() fills in the jumps,
 * while the calls wait for the image. ScriptImageBuilder collects natives, classes, functions and
 * objects, handing out indices and references at once, so a class must be added before its
 * handlers, methods and objects. Its build() appends the sections in order, remembers where each
 * call target landed, patches the calls and fills in the header's offsets. QzPlaceScriptImage then
 * copies the result into engine memory.
 */
#include "ScriptImageBuilder.h"
#include "ImageBytes.h"

#include <algorithm>
#include <cstring>

#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/QzBE.h"

namespace
{
// Appends zeroed bytes and returns the offset where they start. The layout works with offsets
// because a resize may move the buffer and leave pointers into it dangling.
uint32_t grow(std::vector<uint8_t>& out, uint32_t bytes)
{
    const uint32_t at = static_cast<uint32_t>(out.size());
    out.resize(out.size() + bytes, 0);
    return at;
}

// Writes a section mark: three letters and a zero byte.
void tag(std::vector<uint8_t>& out, uint32_t at, const char* t)
{
    std::memcpy(out.data() + at, t, 3);
    out[at + 3] = 0;
}
} // namespace

// The opcode sits in the upper six bits of the first byte; the low two are left for a register
// number, 0 here.
ScriptCode& ScriptCode::op1(eScriptOp opcode)
{
    mBytes.push_back(static_cast<uint8_t>(opcode << 2));
    return *this;
}

// The operand follows the opcode byte, high byte first: -2 is stored as FF FE.
ScriptCode& ScriptCode::op3(eScriptOp opcode, int reg, int16_t a)
{
    mBytes.push_back(static_cast<uint8_t>((opcode << 2) | (reg & 3)));
    mBytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(a) >> 8));
    mBytes.push_back(static_cast<uint8_t>(a));
    return *this;
}

ScriptCode& ScriptCode::op5(eScriptOp opcode, int reg, int16_t a, int16_t b)
{
    op3(opcode, reg, a);
    mBytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(b) >> 8));
    mBytes.push_back(static_cast<uint8_t>(b));
    return *this;
}

// Splits a 32-bit value over the two operands of op5: 0x00012345 becomes the bytes 23 45 00 01.
ScriptCode& ScriptCode::opI(eScriptOp opcode, int reg, uint32_t value)
{
    // Low half first.
    return op5(opcode, reg, static_cast<int16_t>(value & 0xFFFF), static_cast<int16_t>(value >> 16));
}

// Pushes the float's bit pattern unconverted: 1.0f goes in as 0x3F800000.
ScriptCode& ScriptCode::pushFloat(float value)
{
    uint32_t w;
    std::memcpy(&w, &value, 4);
    return storeImm(TOP, w);
}

ScriptCode& ScriptCode::call(const std::string& function, int16_t argumentWords)
{
    // The fixup must be noted before the instruction is appended, so that it holds the offset of
    // the opcode byte. The first operand stays 0 until build() patches it; the second already
    // carries the argument words.
    mFixups.push_back({static_cast<uint32_t>(mBytes.size()), 0, "", function});
    return op5(OP_CALL, 0, 0, argumentWords);
}

ScriptCode& ScriptCode::named(eScriptOp opcode, const std::string& name, int16_t argumentWords)
{
    mFixups.push_back({static_cast<uint32_t>(mBytes.size()), 1, "", name});
    return op5(opcode, 0, 0, argumentWords);
}

ScriptCode& ScriptCode::method(const std::string& cls, const std::string& name, int16_t argumentWords)
{
    // Method targets keep the class and method names apart; build() joins them as "Class::method"
    // to find the slot.
    mFixups.push_back({static_cast<uint32_t>(mBytes.size()), 2, cls, name});
    return op5(OP_CALL_METHOD, 0, 0, argumentWords);
}

ScriptCode& ScriptCode::latentMethod(const std::string& cls, const std::string& name, int16_t argumentWords)
{
    mFixups.push_back({static_cast<uint32_t>(mBytes.size()), 2, cls, name});
    return op5(OP_CALL_LATENT_METHOD, 0, 0, argumentWords);
}

ScriptCode& ScriptCode::jump(eScriptOp opcode, const std::string& label)
{
    // Only the jump's offset and label name are kept, so the label may be set before or after the
    // jump.
    mJumps.push_back({static_cast<uint32_t>(mBytes.size()), label});
    return op3(opcode, 0, 0);
}

ScriptCode& ScriptCode::label(const std::string& name)
{
    // Marks the offset of the next instruction. Setting a name again moves it, for jumps already
    // added as well.
    mLabels[name] = static_cast<uint32_t>(mBytes.size());
    return *this;
}

ScriptCode& ScriptCode::raw(std::initializer_list<uint8_t> bytes)
{
    mBytes.insert(mBytes.end(), bytes);
    return *this;
}

// Resolves jumps in a copy, leaving the stored bytes as they were, so more code can be added
// afterwards.
std::vector<uint8_t> ScriptCode::bytes() const
{
    std::vector<uint8_t> out = mBytes;
    for (const auto& [at, name] : mJumps)
    {
        const auto it = mLabels.find(name);
        // The distance counts from the jump's own opcode byte, not from the instruction after it:
        // a jump at 4 to a label at 10 gets 6, and one back to 0 gets -4. A label that was not set
        // gives 0.
        const int32_t delta = it == mLabels.end() ? 0 : static_cast<int32_t>(it->second) - static_cast<int32_t>(at);
        QzWriteBE16(out.data() + at + 1, static_cast<uint16_t>(static_cast<int16_t>(delta)));
    }
    return out;
}

void ScriptImageBuilder::addNative(const std::string& name)
{
    // A repeated name keeps its first place in the list.
    if (std::find(mNatives.begin(), mNatives.end(), name) == mNatives.end())
    {
        mNatives.push_back(name);
    }
    addString(name);
}

int ScriptImageBuilder::addClass(const std::string& name, const std::string& secondName, uint16_t initialState)
{
    mClasses.push_back({name, secondName, initialState, {}, {}});
    // Each class starts with state 0. An initial state above that has to be created through
    // addStates or addHandler.
    addStates(static_cast<int>(mClasses.size() - 1), 1);
    return static_cast<int>(mClasses.size() - 1);
}

int ScriptImageBuilder::findClass(const std::string& name) const
{
    for (size_t i = 0; i < mClasses.size(); ++i)
    {
        if (mClasses[i].mName == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// `count` is the total wanted, not a number to add; a class that has as many states already is
// left alone.
void ScriptImageBuilder::addStates(int cls, uint32_t count)
{
    if (mClasses[cls].mStates.size() < count)
    {
        mClasses[cls].mStates.resize(count);
    }
}

void ScriptImageBuilder::addHandler(int cls, uint32_t state, const std::string& event, const ScriptCode& code)
{
    // A handler for state 2 makes states 0 to 2 exist, the skipped ones with no handlers.
    addStates(cls, state + 1);
    mClasses[cls].mStates[state].push_back({event, code});
    addString(event);
}

// Looks through every state of the class, not just the initial one.
std::vector<int> ScriptImageBuilder::objectsHandling(const std::string& event) const
{
    std::vector<int> objects;
    for (const Object& o : mObjects)
    {
        const std::vector<std::vector<Handler>>& states = mClasses[size_t(o.mClass)].mStates;
        const bool handles = std::any_of(states.begin(), states.end(),
                                         [&event](const std::vector<Handler>& state)
                                         {
                                             return std::any_of(state.begin(), state.end(),
                                                                [&event](const Handler& h) { return h.mEvent == event; });
                                         });
        if (handles && !o.mDynamic)
        {
            objects.push_back(int(o.mRef));
        }
    }
    return objects;
}

void ScriptImageBuilder::addMethod(int cls, const std::string& name)
{
    mClasses[cls].mMethods.push_back(name);
}

void ScriptImageBuilder::addFunction(const std::string& name, const ScriptCode& code)
{
    mFunctions.push_back({name, code});
}

// The reference is the object's offset in script memory, fixed here by a running total. The first
// object starts at 16; with two data words it takes 36 + 8 bytes, so the next item gets 60.
int ScriptImageBuilder::addObject(int cls, const std::string& name, const std::string& nativeType, uint32_t dataWords,
                                  bool threadReserve, bool dynamic)
{
    const uint32_t ref = mMemoryUsed;
    mMemoryUsed += scHeaderSize + 4 * dataWords;
    // The reserve field is only a yes or no at this point; build() finds the place for the reserve
    // itself.
    mObjects.push_back({cls, name, nativeType, ref, threadReserve ? 1u : 0u, dynamic});
    addString(name);
    if (!nativeType.empty())
    {
        addString(nativeType);
    }
    return static_cast<int>(ref);
}

// Shares the running total with addObject, so globals and objects lie in script memory in the
// order they were added.
int ScriptImageBuilder::addGlobals(uint32_t words)
{
    const uint32_t ref = mMemoryUsed;
    mMemoryUsed += 4 * words;
    return static_cast<int>(ref);
}

void ScriptImageBuilder::addString(const std::string& text)
{
    if (std::find(mStrings.begin(), mStrings.end(), text) == mStrings.end())
    {
        mStrings.push_back(text);
    }
}

std::vector<uint8_t> ScriptImageBuilder::build() const
{
    // Room for the header. Its section offsets are written at the end, once the sections have been
    // placed.
    std::vector<uint8_t> out(52, 0);
    out[0] = 'S';
    out[1] = 'C';
    out[2] = 'T';
    QzImageWrite32(out, 4, static_cast<uint32_t>(mVersion));

    // Natives.
    const uint32_t natives = grow(out, 8 + 12 * static_cast<uint32_t>(mNatives.size()));
    tag(out, natives, "NTV");
    QzImageWrite32(out, natives + 4, static_cast<uint32_t>(mNatives.size()));
    std::map<std::string, uint32_t> slotOf;
    for (size_t i = 0; i < mNatives.size(); ++i)
    {
        const uint32_t e = natives + 8 + 12 * static_cast<uint32_t>(i);
        QzImageWrite32(out, e, QzMakeSymbol(mNatives[i].c_str()));
        // The third word of an entry is the slot that calls to this native are pointed at, so its
        // offset is remembered by name.
        QzImageWrite32(out, e + 8, 0xFFFFFFFFu);
        slotOf[mNatives[i]] = e + 8;
    }

    // Classes: records, state tables, states, handlers (with their code), method tables.
    struct PendingCode
    {
        uint32_t mAt;
        const ScriptCode* mpCode;
    };
    // Code already copied into the image whose calls still need patching. The pointers lead into
    // the builder's own lists, which build() does not change, so they hold until the end.
    std::vector<PendingCode> pending;
    const uint32_t classes = grow(out, 8 + 4 * static_cast<uint32_t>(mClasses.size()));
    tag(out, classes, "VTL");
    QzImageWrite32(out, classes + 4, static_cast<uint32_t>(mClasses.size()));
    std::vector<uint32_t> classAt;
    std::map<std::string, uint32_t> methodSlotOf;
    for (size_t c = 0; c < mClasses.size(); ++c)
    {
        const Class& k = mClasses[c];
        // A class record of 32 bytes. The state and method tables are appended after it, and their
        // offsets are written back into the record as they become known.
        const uint32_t vt = grow(out, 32);
        classAt.push_back(vt);
        QzImageWrite32(out, classes + 8 + 4 * static_cast<uint32_t>(c), vt);
        QzImageWrite32(out, vt, QzMakeSymbol(k.mName.c_str()));
        QzImageWrite32(out, vt + 4,
                       k.mSecondName.empty() ? 0u : static_cast<uint32_t>(QzMakeSymbol(k.mSecondName.c_str())));
        QzImageWrite32(out, vt + 8, static_cast<uint32_t>(k.mStates.size()));
        QzImageWrite16(out, vt + 12, k.mInitialState);
        const uint32_t table = grow(out, 4 * static_cast<uint32_t>(k.mStates.size()));
        QzImageWrite32(out, vt + 16, table);
        for (size_t s = 0; s < k.mStates.size(); ++s)
        {
            const auto& handlers = k.mStates[s];
            // A state is a 12-byte head, with the handler count in its last word, followed by one
            // offset per handler.
            const uint32_t state = grow(out, 12 + 4 * static_cast<uint32_t>(handlers.size()));
            QzImageWrite32(out, table + 4 * static_cast<uint32_t>(s), state);
            QzImageWrite32(out, state + 8, static_cast<uint32_t>(handlers.size()));
            for (size_t h = 0; h < handlers.size(); ++h)
            {
                const std::vector<uint8_t> code = handlers[h].mCode.bytes();
                const uint32_t rec = grow(out, 12 + static_cast<uint32_t>(code.size()));
                // Code can end at any byte. Without the padding, the method slots further on could
                // lie off a word, and calls address their targets in whole words.
                QzImagePad(out, 4);
                QzImageWrite32(out, state + 12 + 4 * static_cast<uint32_t>(h), rec);
                QzImageWrite32(out, rec + 4, QzMakeSymbol(handlers[h].mEvent.c_str()));
                std::memcpy(out.data() + rec + 12, code.data(), code.size());
                pending.push_back({rec + 12, &handlers[h].mCode});
            }
        }
        const uint32_t methods = grow(out, 8 + 12 * static_cast<uint32_t>(k.mMethods.size()));
        QzImageWrite32(out, vt + 24, methods);
        QzImageWrite32(out, methods + 4, static_cast<uint32_t>(k.mMethods.size()));
        for (size_t m = 0; m < k.mMethods.size(); ++m)
        {
            const uint32_t e = methods + 8 + 12 * static_cast<uint32_t>(m);
            QzImageWrite32(out, e, QzMakeSymbol(k.mMethods[m].c_str()));
            QzImageWrite32(out, e + 8, 0xFFFFFFFFu);
            // The key includes the class name, so two classes can have methods of the same name.
            methodSlotOf[k.mName + "::" + k.mMethods[m]] = e + 8;
        }
    }

    // Strings, sorted by id.
    std::vector<std::pair<uint32_t, std::string>> strings;
    for (const std::string& s : mStrings)
    {
        strings.push_back({QzMakeSymbol(s.c_str()), s});
    }
    std::sort(strings.begin(), strings.end());
    // The table holds pairs of id and text offset; the texts follow it, each with its terminating
    // zero.
    const uint32_t stringTable = grow(out, 8 + 8 * static_cast<uint32_t>(strings.size()));
    tag(out, stringTable, "STR");
    QzImageWrite32(out, stringTable + 4, static_cast<uint32_t>(strings.size()));
    for (size_t i = 0; i < strings.size(); ++i)
    {
        const uint32_t text = grow(out, static_cast<uint32_t>(strings[i].second.size() + 1));
        std::memcpy(out.data() + text, strings[i].second.c_str(), strings[i].second.size() + 1);
        QzImageWrite32(out, stringTable + 8 + 8 * static_cast<uint32_t>(i), strings[i].first);
        QzImageWrite32(out, stringTable + 12 + 8 * static_cast<uint32_t>(i), text);
    }
    // The texts may end off a word, and the code segment has to start on one because call targets
    // are counted in words from it.
    QzImagePad(out, 4);

    // Code segment: the functions, each at a word.
    const uint32_t code = static_cast<uint32_t>(out.size());
    std::map<std::string, uint32_t> functionAt;
    for (const auto& [name, body] : mFunctions)
    {
        const std::vector<uint8_t> bytes = body.bytes();
        const uint32_t at = grow(out, static_cast<uint32_t>(bytes.size()));
        std::memcpy(out.data() + at, bytes.data(), bytes.size());
        QzImagePad(out, 4);
        // If two functions share a name, calls go to the one added last.
        functionAt[name] = at;
        pending.push_back({at, &body});
    }
    // With no function code, one zero word keeps the segment from being empty.
    if (out.size() == code)
    {
        grow(out, 4);
    }

    // Instance table, then script memory.
    const uint32_t instances = grow(out, 4 + 4 * static_cast<uint32_t>(mObjects.size()));
    QzImageWrite32(out, instances, static_cast<uint32_t>(mObjects.size()));
    const uint32_t stackMem = grow(out, 4);
    tag(out, stackMem, "STK");
    // References count from just after the "STK" mark, so the object with reference 16 has its
    // header at stackMem + 20.
    const uint32_t base = stackMem + 4;
    grow(out, mMemoryUsed);
    for (size_t i = 0; i < mObjects.size(); ++i)
    {
        const Object& o = mObjects[i];
        const uint32_t h = base + o.mRef;
        QzImageWrite32(out, instances + 4 + 4 * static_cast<uint32_t>(i), h);
        std::memcpy(out.data() + h, "OBJ", 4);
        QzImageWrite32(out, h + 4, QzMakeSymbol(mClasses[o.mClass].mName.c_str()));
        QzImageWrite32(out, h + 8, QzMakeSymbol(o.mName.c_str()));
        // An object without a native type carries 0xDEADBEEF in place of a symbol.
        QzImageWrite32(out, h + 16,
                       o.mNativeType.empty() ? 0xDEADBEEFu
                                             : static_cast<uint32_t>(QzMakeSymbol(o.mNativeType.c_str())));
        QzImageWrite32(out, h + 20, classAt[o.mClass]);
        QzImageWrite16(out, h + 26, o.mDynamic ? 0x4000 : 0);
        if (o.mReserveRef)
        {
            // Reserves are appended behind the memory already counted, so the references handed
            // out earlier stay right. The header stores the reserve's offset in the image, not a
            // reference.
            const uint32_t reserve = grow(out, mReserveSize);
            QzImageWrite32(out, h + 32, reserve);
        }
    }
    const uint32_t stackTop = static_cast<uint32_t>(out.size());
    grow(out, mStackBytes);

    // Call targets: word indices from the code segment.
    for (const PendingCode& p : pending)
    {
        for (const ScriptCode::Fixup& f : p.mpCode->fixups())
        {
            uint32_t target = 0;
            if (f.mKind == 0 && functionAt.count(f.mName))
            {
                target = functionAt[f.mName];
            }
            else if (f.mKind == 1 && slotOf.count(f.mName))
            {
                target = slotOf[f.mName];
            }
            else if (f.mKind == 2 && methodSlotOf.count(f.mClass + "::" + f.mName))
            {
                target = methodSlotOf[f.mClass + "::" + f.mName];
            }
            // The index is signed, as native and method slots lie before the code segment: the
            // first native's slot is at 68, so with the code at 468 it becomes -100. The first
            // function gets 0. The result has to fit in 16 bits.
            const int32_t index = (static_cast<int32_t>(target) - static_cast<int32_t>(code)) / 4;
            // Skips the opcode byte and overwrites only the first operand.
            QzImageWrite16(out, p.mAt + f.mAt + 1, static_cast<uint16_t>(static_cast<int16_t>(index)));
        }
    }

    QzImageWrite32(out, 8, static_cast<uint32_t>(out.size()));
    QzImageWrite32(out, 12, natives);
    QzImageWrite32(out, 16, code);
    QzImageWrite32(out, 20, classes);
    QzImageWrite32(out, 24, stringTable);
    QzImageWrite32(out, 28, instances);
    QzImageWrite32(out, 32, stackMem);
    QzImageWrite32(out, 36, stackTop);
    // A negative size means none was set, so a size of 0 can still be asked for.
    QzImageWrite32(out, 40, static_cast<uint32_t>(mStackSize >= 0 ? mStackSize : static_cast<int32_t>(mMemoryUsed)));
    QzImageWrite16(out, 44, mReserveSize);
    QzImageWrite16(out, 46, mOptions);
    // The values must follow the order of Layout's fields, which differs from the order in which
    // the sections are placed.
    mLayout = {natives, code, classes, stringTable, instances, stackMem, stackTop};
    return out;
}

// Returns null if the allocation gives no memory, so the caller has to check. The copy is not tied
// to `image`, which may be dropped afterwards.
ClScriptHeader* QzPlaceScriptImage(const std::vector<uint8_t>& image)
{
    void* memory = ClMemory::allocate(static_cast<unsigned int>(image.size()), 32);
    if (memory)
    {
        std::memcpy(memory, image.data(), image.size());
    }
    return static_cast<ClScriptHeader*>(memory);
}
