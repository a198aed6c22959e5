#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

#include "QzEngine/Game/Script/ClDebugCallStack.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ClScriptMachine.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/QzAddress.h"

namespace
{
// Instruction lengths by opcode; 0 for the unassigned one.
constexpr uint8_t scaOpLength[64] = {
    5, 5, 5, 5, 5, 5, 3, 3, 1, 5, 5, 5, 5, 5, 5, 1, // 0-15
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, // 16-31
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, // 32-47
    3, 3, 1, 1, 3, 5, 5, 1, 1, 5, 3, 3, 3, 3, 5, 5, // 48-63
};

// Stack words that the arithmetic, logical, compare and conversion operations
// work on in place.
constexpr uint8_t scaOperandWords[64] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, // 0-15
    2, 2, 2, 2, 1, 1, 1, 2, 2, 2, 2, 0, 1, 1, 1, 1, // 16-31
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, // 32-47
    0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 48-63
};

uint32_t* const R = sScript.maRegisters;

inline float asFloat(uint32_t w)
{
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}

// Float to integer, rounding toward zero; out of range saturates, NaN gives 0.
inline int32_t toInt(float f)
{
    if (std::isnan(f))
        return 0;
    if (f >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (f <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}

inline int32_t divide(int32_t x, int32_t y)
{
    if (y == 0)
        return 0;
    if (y == -1)
        return static_cast<int32_t>(0u - static_cast<uint32_t>(x));
    return x / y;
}

inline int32_t remainder(int32_t x, int32_t y)
{
    if (y == 0 || y == -1)
        return 0;
    return x % y;
}

bool pop(uint32_t& word)
{
    const uint8_t* p = QzScriptAt(R[ClScript::REG_TOP] - 4, 4);
    if (!p)
    {
        QzScriptFault("stack underflow at 0x%08x", R[ClScript::REG_TOP]);
        return false;
    }
    R[ClScript::REG_TOP] -= 4;
    word = QzReadBE32(p);
    return true;
}

// Copies bytes inside the image; both ranges checked.
bool copyBlock(uint32_t to, uint32_t from, int32_t bytes)
{
    if (bytes < 0)
    {
        QzScriptFault("block of %d bytes", bytes);
        return false;
    }
    const uint32_t n = static_cast<uint32_t>(bytes);
    uint8_t* dst = QzScriptAt(to, n ? n : 1);
    const uint8_t* src = QzScriptAt(from, n ? n : 1);
    if (!dst || !src)
    {
        QzScriptFault("block copy of %d bytes from 0x%08x to 0x%08x outside the image", bytes, from, to);
        return false;
    }
    std::memmove(dst, src, n);
    return true;
}

const char* unboundName(uint32_t slot)
{
    static char buffer[16];
    const uint8_t* entry = QzScriptAt(slot - 8, 4);
    const uint32_t hash = entry ? QzReadBE32(entry) : 0;
    const char* text = ClScript::getStringFromId(static_cast<SYMBOL>(hash));
    if (text)
        return text;
    std::snprintf(buffer, sizeof(buffer), "0x%08x", hash);
    return buffer;
}

// The record a slot leads to, of the kind the call needs; null when nothing
// bound it (reported once per slot) or it leads elsewhere (the thread stops).
const ClScriptBinding* binding(int32_t wordIndex, ClScriptBinding::Kind kind)
{
    const uint32_t slot = sScript.mCodeAddr + static_cast<uint32_t>(wordIndex) * 4u;
    const uint8_t* p = QzScriptAt(slot, 4);
    if (!p)
    {
        QzScriptFault("binding slot 0x%08x outside the image", slot);
        return nullptr;
    }
    const uint32_t value = QzReadBE32(p);
    if (value == ClScriptNativeEntry::scUnbound)
    {
        for (int i = 0; i < sScript.mReportedSlotCount; ++i)
        {
            if (sScript.maReportedSlots[i] == slot)
                return nullptr;
        }
        if (sScript.mReportedSlotCount < ClScriptStatics::scReportedSlotCount)
        {
            sScript.maReportedSlots[sScript.mReportedSlotCount++] = slot;
            ClDevConsole::printf("{gSCRIPT}: {rERROR}: Call of \"%s\", which nothing registered\n", unboundName(slot));
        }
        return nullptr;
    }
    // Only a record this image's registrations made is ever called.
    const uint32_t offset = value - sScript.mBindingsAddr;
    const ClScriptBinding* b = sScript.mpBindings && offset % sizeof(ClScriptBinding) == 0 &&
                                       offset / sizeof(ClScriptBinding) < sScript.mBindingCount
                                   ? &sScript.mpBindings[offset / sizeof(ClScriptBinding)]
                                   : nullptr;
    if (!b || b->mKind != kind)
    {
        QzScriptFault("binding slot 0x%08x does not hold a native of the called kind", slot);
        return nullptr;
    }
    return b;
}

// Latent calls suspend the thread, which only the thread's own first invocation can.
bool latentAllowed(ClObjHeader*& current)
{
    if (sScript.mThreadDepth > 1)
    {
        QzScriptFault("latent call inside a nested script call refused");
        return false;
    }
    current = QzScriptHeaderAt(R[ClScript::REG_THIS]);
    if (!current)
    {
        QzScriptFault("latent call without a current object");
        return false;
    }
    current->setFlag(ClObjHeader::scWaiting, true);
    return true;
}

void suspend(int32_t argumentWords, uint32_t codeAddr, uint32_t nextPc)
{
    if (sScript.mThreadDepth > 1)
    {
        QzScriptFault("suspension inside a nested script call refused");
        return;
    }
    ClObjHeader* header = QzScriptHeaderAt(R[ClScript::REG_THIS]);
    const uint32_t reserve = header ? header->mpThreadReserve.get() : 0;
    if (!reserve)
    {
        QzScriptFault("suspension of an object without a thread reserve");
        // Nothing will resume it.
        if (header)
            header->setFlag(ClObjHeader::scWaiting, false);
        return;
    }
    const uint32_t from = R[ClScript::REG_FRAME] - static_cast<uint32_t>(argumentWords) * 4u;
    const uint32_t size = R[ClScript::REG_TOP] - from;
    if (argumentWords < 0 || static_cast<uint32_t>(argumentWords) > sScript.mThreadReserveSize / 4 ||
        size > sScript.mThreadReserveSize || sScript.mThreadReserveSize - size < 12 ||
        size < static_cast<uint32_t>(argumentWords) * 4u + 4u || !QzScriptAt(from, size) ||
        !QzScriptAt(reserve, size + 12))
    {
        QzScriptFault("suspended thread of %u bytes does not fit the thread reserve", size);
        header->setFlag(ClObjHeader::scWaiting, false);
        return;
    }
    std::memmove(QzScriptAt(reserve, size), QzScriptAt(from, size), size);
    uint8_t* top = QzScriptAt(reserve + size, 12);
    QzWriteBE32(top, nextPc);
    QzWriteBE32(top + 4, codeAddr);
    QzWriteBE32(top + 8, static_cast<uint32_t>(argumentWords));
    header->mpThreadReserveTop = reserve + size + 12;
}
} // namespace

void QzScriptFault(const char* format, ...)
{
    if (sScript.mStop)
    {
        return;
    }
    sScript.mStop = true;
    char what[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(what, sizeof(what), format, args);
    va_end(args);
    const char* object = ClScript::getObjectName(sScript.mpEventObject);
    ClDevConsole::printf("{gSCRIPT}: {rERROR}: %s in object \"%s\", event \"%s\"; the script thread stops\n", what,
                         object ? object : "?", sScript.mpEventName ? sScript.mpEventName : "?");
}

bool QzScriptPush(uint32_t word)
{
    if (!sScript.mpData)
    {
        return false;
    }
    uint8_t* p = QzScriptAt(R[ClScript::REG_TOP], 4);
    if (!p)
    {
        QzScriptFault("stack overflow at 0x%08x", R[ClScript::REG_TOP]);
        return false;
    }
    QzWriteBE32(p, word);
    R[ClScript::REG_TOP] += 4;
    return true;
}

ClScriptThreadScope::ClScriptThreadScope(const ClObjHeader* object, const char* eventName)
    : mStop(sScript.mStop), mThreadDepth(sScript.mThreadDepth), mParamsLeft(sScript.mCurrentParamsSize),
      mpEventName(sScript.mpEventName), mpEventObject(sScript.mpEventObject)
{
    sScript.mStop = false;
    sScript.mThreadDepth = 0;
    sScript.mpEventName = eventName;
    sScript.mpEventObject = object;
}

ClScriptThreadScope::~ClScriptThreadScope()
{
    sScript.mStop = mStop;
    sScript.mThreadDepth = mThreadDepth;
    sScript.mCurrentParamsSize = mParamsLeft;
    sScript.mpEventName = mpEventName;
    sScript.mpEventObject = mpEventObject;
}

void ClScript::pushFrame()
{
    const uint32_t frame = R[REG_TOP];
    if (QzScriptPush(R[REG_FRAME]))
    {
        R[REG_FRAME] = frame;
    }
}

void ClScript::popFrame(int argumentWords, int resultWords)
{
    const uint8_t* frameWord = QzScriptAt(R[REG_FRAME], 4);
    const uint32_t to = R[REG_FRAME] - static_cast<uint32_t>(argumentWords) * 4u;
    const uint32_t from = R[REG_TOP] - static_cast<uint32_t>(resultWords) * 4u;
    if (!frameWord || argumentWords < 0 || resultWords < 0)
    {
        QzScriptFault("return with a frame at 0x%08x", R[REG_FRAME]);
        return;
    }
    const uint32_t frame = QzReadBE32(frameWord);
    if (resultWords > 0 && !copyBlock(to, from, resultWords * 4))
    {
        return;
    }
    R[REG_TOP] = to + static_cast<uint32_t>(resultWords) * 4u;
    R[REG_FRAME] = frame;
}

uint32_t ClScript::getRegister(Register r)
{
    return R[r & 3];
}

void ClScript::setRegister(Register r, uint32_t value)
{
    R[r & 3] = value;
}

unsigned char* ClScript::getCodeSegment()
{
    return sScript.mpData ? QzScriptAt(sScript.mCodeAddr, 1) : nullptr;
}

int ClScript::getCurrentLine()
{
    return sScript.mCurrentLine;
}

void ClScript::execute(unsigned char* codeBase, unsigned int offset)
{
    if (!sScript.mpData)
    {
        return;
    }
    ClScriptThreadScope thread(QzScriptHeaderAt(R[ClScript::REG_THIS]), sScript.mpEventName);
    QzScriptRun(QzToAddress(codeBase), offset);
}

void QzScriptRun(uint32_t codeAddr, uint32_t pc)
{
    if (sScript.mExecuteDepth >= ClScriptStatics::scMaxExecuteDepth)
    {
        QzScriptFault("script calls nested too deep");
        return;
    }
    ++sScript.mExecuteDepth;
    ++sScript.mThreadDepth;
    const uint32_t imageAddr = sScript.mImageAddr;
    const uint32_t imageSize = sScript.mImageSize;
    uint8_t* const image = sScript.mpData;
    bool done = false;
    while (!done && !sScript.mStop)
    {
        const uint32_t offset = codeAddr + pc - imageAddr;
        if (offset >= imageSize) [[unlikely]]
        {
            QzScriptFault("code at 0x%08x outside the image", codeAddr + pc);
            break;
        }
        const uint8_t* ip = image + offset;
        const uint32_t op = ip[0] >> 2;
        const uint32_t length = scaOpLength[op];
        if (length == 0) [[unlikely]]
        {
            QzScriptFault("unknown opcode %u at 0x%08x", op, codeAddr + pc);
            break;
        }
        if (length > imageSize - offset) [[unlikely]]
        {
            QzScriptFault("instruction at 0x%08x runs past the image", codeAddr + pc);
            break;
        }
        uint32_t& base = R[ip[0] & 3];
        int32_t A = 0;
        int32_t B = 0;
        uint32_t I = 0;
        if (length >= 3)
        {
            A = static_cast<int16_t>(QzReadBE16(ip + 1));
            if (length == 5)
            {
                B = static_cast<int16_t>(QzReadBE16(ip + 3));
                I = (static_cast<uint32_t>(QzReadBE16(ip + 3)) << 16) | QzReadBE16(ip + 1);
            }
        }
        uint32_t& top = R[ClScript::REG_TOP];
        uint32_t next = pc + length;

        // Operands of the one- and two-word operations, checked once.
        uint8_t* y = nullptr;
        uint8_t* x = nullptr;
        if (const uint32_t words = scaOperandWords[op])
        {
            x = QzScriptAt(top - 4 * words, 4 * words);
            if (!x) [[unlikely]]
            {
                QzScriptFault("stack underflow at 0x%08x", top);
                break;
            }
            y = x + 4 * (words - 1);
        }
        const int32_t xi = x ? static_cast<int32_t>(QzReadBE32(x)) : 0;
        const int32_t yi = y ? static_cast<int32_t>(QzReadBE32(y)) : 0;
        const uint32_t xu = static_cast<uint32_t>(xi);
        const uint32_t yu = static_cast<uint32_t>(yi);
        auto binaryInt = [&](uint32_t result)
        {
            QzWriteBE32(x, result);
            top -= 4;
        };
        auto binaryFloat = [&](float result)
        {
            QzWriteBEFloat(x, result);
            top -= 4;
        };

        switch (op)
        {
        case 0:
            ClScript::popFrame(A, B);
            done = true;
            break;
        case 1:
        {
            const uint8_t* refWord = QzScriptAt(top - static_cast<uint32_t>(B) * 4u, 4);
            if (!refWord)
            {
                QzScriptFault("call with %d arguments below the stack", B);
                break;
            }
            const uint32_t savedThis = R[ClScript::REG_THIS];
            R[ClScript::REG_THIS] = R[ClScript::REG_BASE] + QzReadBE32(refWord);
            ClScript::pushFrame();
            QzScriptRun(sScript.mCodeAddr + static_cast<uint32_t>(A) * 4u, 0);
            R[ClScript::REG_THIS] = savedThis;
            break;
        }
        case 2:
        case 3:
        case 4:
        case 5:
        case 62:
        {
            static constexpr ClScriptBinding::Kind kinds[] = {ClScriptBinding::KIND_FUNC, ClScriptBinding::KIND_METHOD,
                                                              ClScriptBinding::KIND_LATENT,
                                                              ClScriptBinding::KIND_METHOD};
            const ClScriptBinding* b = binding(A, op == 62 ? ClScriptBinding::KIND_ALLOCATOR : kinds[op - 2]);
            if (!b)
            {
                if (!sScript.mStop)
                    top -= static_cast<uint32_t>(B) * 4u; // nothing bound: the arguments go, no result
                break;
            }
            ClObjHeader* current = nullptr;
            if ((op == 4 || op == 5) && !latentAllowed(current))
                break;
            ClScript::pushFrame();
            if (sScript.mStop)
                break;
            int results = 0;
            switch (op)
            {
            case 2:
                results = ClScript::callNativeFunc(b->mpFunc, B);
                break;
            case 3:
                results = ClScript::callNativeMethod(b->mpMethod, B);
                break;
            case 4:
                results = ClScript::callLatentFunc(b->mpLatent, current, B);
                break;
            case 5:
                results = ClScript::callLatentMethod(b->mpMethod, current, B);
                break;
            default:
                results = ClScript::callNativeAllocator(b->mpAllocator, B);
                break;
            }
            if (!sScript.mStop)
                ClScript::popFrame(B, results);
            break;
        }
        case 6:
            top -= static_cast<uint32_t>(A) * 4u;
            break;
        case 7:
            top += static_cast<uint32_t>(A) * 4u;
            break;
        case 8:
            QzScriptPush(R[ClScript::REG_THIS] - R[ClScript::REG_BASE]);
            break;
        case 9:
            suspend(static_cast<int32_t>(I), codeAddr, next);
            done = true;
            break;
        case 10:
            if (copyBlock(top, base + static_cast<uint32_t>(A), B))
                top += static_cast<uint32_t>(B / 4) * 4u;
            break;
        case 11:
        {
            // The stack top moves first: with it as the base, the copy goes below the moved top.
            const uint32_t from = top - static_cast<uint32_t>(B / 4) * 4u;
            const uint32_t to = (&base == &top ? from : base) + static_cast<uint32_t>(A);
            if (copyBlock(to, from, B))
                top = from;
            break;
        }
        case 12:
        {
            uint8_t* p = QzScriptAt(base, 4);
            if (!p)
            {
                QzScriptFault(&base == &top ? "stack overflow at 0x%08x" : "store at 0x%08x outside the image", base);
                break;
            }
            QzWriteBE32(p, I);
            top += 4;
            break;
        }
        case 13:
        {
            uint32_t index;
            if (pop(index) && copyBlock(top, base + static_cast<uint32_t>(A) + index, B))
                top += static_cast<uint32_t>(B / 4) * 4u;
            break;
        }
        case 14:
        {
            uint32_t index;
            if (!pop(index))
                break;
            const uint32_t from = top - static_cast<uint32_t>(B / 4) * 4u;
            const uint32_t to = (&base == &top ? from : base) + static_cast<uint32_t>(A) + index;
            if (copyBlock(to, from, B))
                top = from;
            break;
        }
        case 15:
            binaryInt(xu + yu);
            break;
        case 16:
            binaryInt(xu - yu);
            break;
        case 17:
            binaryInt(xu * yu);
            break;
        case 18:
            binaryInt(static_cast<uint32_t>(divide(xi, yi)));
            break;
        case 19:
            binaryInt(static_cast<uint32_t>(remainder(xi, yi)));
            break;
        case 20:
            QzWriteBE32(x, 0u - xu);
            break;
        case 21:
            QzWriteBE32(x, xu + 1u);
            break;
        case 22:
            QzWriteBE32(x, xu - 1u);
            break;
        case 23:
            binaryFloat(asFloat(xu) + asFloat(yu));
            break;
        case 24:
            binaryFloat(asFloat(xu) - asFloat(yu));
            break;
        case 25:
            binaryFloat(asFloat(xu) * asFloat(yu));
            break;
        case 26:
            binaryFloat(asFloat(xu) / asFloat(yu));
            break;
        case 28:
            QzWriteBE32(x, xu ^ 0x80000000u);
            break;
        case 29:
            QzWriteBEFloat(x, asFloat(xu) + 1.0f);
            break;
        case 30:
            QzWriteBEFloat(x, asFloat(xu) - 1.0f);
            break;
        case 31:
            QzWriteBE32(x, xu == 0 ? 1u : 0u);
            break;
        case 32:
            binaryInt(xu != 0 && yu != 0);
            break;
        case 33:
            binaryInt(xu != 0 || yu != 0);
            break;
        case 34:
            binaryInt(xi != yi);
            break;
        case 35:
            binaryInt(xi == yi);
            break;
        case 36:
            binaryInt(xi < yi);
            break;
        case 37:
            binaryInt(xi <= yi);
            break;
        case 38:
            binaryInt(xi > yi);
            break;
        case 39:
            binaryInt(xi >= yi);
            break;
        case 40:
            binaryInt(!(asFloat(xu) == asFloat(yu)));
            break;
        case 41:
            binaryInt(asFloat(xu) == asFloat(yu));
            break;
        case 42:
            binaryInt(asFloat(xu) < asFloat(yu));
            break;
        case 43:
            binaryInt(asFloat(xu) <= asFloat(yu));
            break;
        case 44:
            binaryInt(asFloat(xu) > asFloat(yu));
            break;
        case 45:
            binaryInt(asFloat(xu) >= asFloat(yu));
            break;
        case 46:
        case 47:
        {
            uint32_t test;
            if (pop(test) && ((test != 0) == (op == 46)))
                next = pc + static_cast<uint32_t>(A);
            break;
        }
        case 48:
            next = pc + static_cast<uint32_t>(A);
            break;
        case 49:
        {
            ClObjHeader* header = QzScriptHeaderAt(R[ClScript::REG_THIS]);
            if (!header)
            {
                QzScriptFault("state change without a current object");
                break;
            }
            header->mCurrentState = static_cast<uint16_t>(A);
            break;
        }
        case 50:
            QzWriteBE32(x, static_cast<uint32_t>(toInt(asFloat(xu))));
            break;
        case 51:
            QzWriteBEFloat(x, static_cast<float>(xi));
            break;
        case 52:
            QzWriteBE32(x, xu + (base + static_cast<uint32_t>(A) - R[ClScript::REG_BASE]));
            break;
        case 53:
            sScript.mCurrentLine = static_cast<int>(I);
            break;
        case 56:
            ClDebugCallStack::popCall();
            break;
        case 57:
            ClDebugCallStack::pushCall(static_cast<int>(I));
            break;
        case 58:
        {
            const uint8_t* p = QzScriptAt(base + static_cast<uint32_t>(A), 4);
            if (!p)
            {
                QzScriptFault("load from 0x%08x outside the image", base + static_cast<uint32_t>(A));
                break;
            }
            QzScriptPush(QzReadBE32(p));
            break;
        }
        case 59:
        {
            uint32_t value;
            if (!pop(value))
                break;
            uint8_t* p = QzScriptAt(base + static_cast<uint32_t>(A), 4);
            if (!p)
            {
                QzScriptFault("store to 0x%08x outside the image", base + static_cast<uint32_t>(A));
                break;
            }
            QzWriteBE32(p, value);
            break;
        }
        case 60:
        {
            uint32_t index;
            if (!pop(index))
                break;
            const uint32_t at = base + static_cast<uint32_t>(A) + index;
            const uint8_t* p = QzScriptAt(at, 4);
            if (!p)
            {
                QzScriptFault("load from 0x%08x outside the image", at);
                break;
            }
            QzScriptPush(QzReadBE32(p));
            break;
        }
        case 61:
        {
            uint32_t index;
            uint32_t value;
            if (!pop(index) || !pop(value))
                break;
            const uint32_t at = base + static_cast<uint32_t>(A) + index;
            uint8_t* p = QzScriptAt(at, 4);
            if (!p)
            {
                QzScriptFault("store to 0x%08x outside the image", at);
                break;
            }
            QzWriteBE32(p, value);
            break;
        }
        default: // 54, 55, 63: no operation
            break;
        }
        pc = next;
    }
    --sScript.mThreadDepth;
    --sScript.mExecuteDepth;
}
