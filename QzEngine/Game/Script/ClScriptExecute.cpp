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

// Stack words that the arithmetic, logical, compare and conversion operations
// work on in place.
constexpr uint8_t scaOperandWords[OP_COUNT] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, // 0-15
    2, 2, 2, 2, 1, 1, 1, 2, 2, 2, 2, 0, 1, 1, 1, 1, // 16-31
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 0, // 32-47
    0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 48-63
};

// The machine's four registers.
uint32_t* const saRegisters = ClScript::smMachine.maRegisters;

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
    const uint8_t* p = QzScriptAt(saRegisters[ClScript::REG_TOP] - 4, 4);
    if (!p)
    {
        QzScriptFault("stack underflow at 0x%08x", saRegisters[ClScript::REG_TOP]);
        return false;
    }
    saRegisters[ClScript::REG_TOP] -= 4;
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
    const uint32_t slot = ClScript::smMachine.mCodeAddr + static_cast<uint32_t>(wordIndex) * 4u;
    const uint8_t* p = QzScriptAt(slot, 4);
    if (!p)
    {
        QzScriptFault("binding slot 0x%08x outside the image", slot);
        return nullptr;
    }
    const uint32_t value = QzReadBE32(p);
    if (value == ClScriptNativeEntry::scUnbound)
    {
        for (int i = 0; i < ClScript::smMachine.mReportedSlotCount; ++i)
        {
            if (ClScript::smMachine.maReportedSlots[i] == slot)
                return nullptr;
        }
        if (ClScript::smMachine.mReportedSlotCount < ClScriptStatics::scReportedSlotCount)
        {
            ClScript::smMachine.maReportedSlots[ClScript::smMachine.mReportedSlotCount++] = slot;
            ClDevConsole::printf("{gSCRIPT}: {rERROR}: Call of \"%s\", which nothing registered\n", unboundName(slot));
        }
        return nullptr;
    }
    // Only a record this image's registrations made is ever called.
    const uint32_t offset = value - ClScript::smMachine.mBindingsAddr;
    const ClScriptBinding* b = ClScript::smMachine.mpBindings && offset % sizeof(ClScriptBinding) == 0 &&
                                       offset / sizeof(ClScriptBinding) < ClScript::smMachine.mBindingCount
                                   ? &ClScript::smMachine.mpBindings[offset / sizeof(ClScriptBinding)]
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
    if (ClScript::smMachine.mThreadDepth > 1)
    {
        QzScriptFault("latent call inside a nested script call refused");
        return false;
    }
    current = QzScriptHeaderAt(saRegisters[ClScript::REG_THIS]);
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
    if (ClScript::smMachine.mThreadDepth > 1)
    {
        QzScriptFault("suspension inside a nested script call refused");
        return;
    }
    ClObjHeader* header = QzScriptHeaderAt(saRegisters[ClScript::REG_THIS]);
    const uint32_t reserve = header ? header->mpThreadReserve.get() : 0;
    if (!reserve)
    {
        QzScriptFault("suspension of an object without a thread reserve");
        // Nothing will resume it.
        if (header)
            header->setFlag(ClObjHeader::scWaiting, false);
        return;
    }
    const uint32_t from = saRegisters[ClScript::REG_FRAME] - static_cast<uint32_t>(argumentWords) * 4u;
    const uint32_t size = saRegisters[ClScript::REG_TOP] - from;
    if (argumentWords < 0 || static_cast<uint32_t>(argumentWords) > ClScript::smMachine.mThreadReserveSize / 4 ||
        size > ClScript::smMachine.mThreadReserveSize || ClScript::smMachine.mThreadReserveSize - size < 12 ||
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
    if (ClScript::smMachine.mStop)
    {
        return;
    }
    ClScript::smMachine.mStop = true;
    char what[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(what, sizeof(what), format, args);
    va_end(args);
    const char* object = ClScript::getObjectName(ClScript::smMachine.mpEventObject);
    ClDevConsole::printf("{gSCRIPT}: {rERROR}: %s in object \"%s\", event \"%s\"; the script thread stops\n", what,
                         object ? object : "?",
                         ClScript::smMachine.mpEventName ? ClScript::smMachine.mpEventName : "?");
}

bool QzScriptPush(uint32_t word)
{
    if (!ClScript::smMachine.mImage.base())
    {
        return false;
    }
    uint8_t* p = QzScriptAt(saRegisters[ClScript::REG_TOP], 4);
    if (!p)
    {
        QzScriptFault("stack overflow at 0x%08x", saRegisters[ClScript::REG_TOP]);
        return false;
    }
    QzWriteBE32(p, word);
    saRegisters[ClScript::REG_TOP] += 4;
    return true;
}

ClScriptThreadScope::ClScriptThreadScope(const ClObjHeader* object, const char* eventName)
    : mStop(ClScript::smMachine.mStop), mThreadDepth(ClScript::smMachine.mThreadDepth),
      mParamsLeft(ClScript::smMachine.mCurrentParamsSize), mpEventName(ClScript::smMachine.mpEventName),
      mpEventObject(ClScript::smMachine.mpEventObject)
{
    ClScript::smMachine.mStop = false;
    ClScript::smMachine.mThreadDepth = 0;
    ClScript::smMachine.mpEventName = eventName;
    ClScript::smMachine.mpEventObject = object;
}

ClScriptThreadScope::~ClScriptThreadScope()
{
    ClScript::smMachine.mStop = mStop;
    ClScript::smMachine.mThreadDepth = mThreadDepth;
    ClScript::smMachine.mCurrentParamsSize = mParamsLeft;
    ClScript::smMachine.mpEventName = mpEventName;
    ClScript::smMachine.mpEventObject = mpEventObject;
}

void ClScript::pushFrame()
{
    const uint32_t frame = saRegisters[REG_TOP];
    if (QzScriptPush(saRegisters[REG_FRAME]))
    {
        saRegisters[REG_FRAME] = frame;
    }
}

void ClScript::popFrame(int argumentWords, int resultWords)
{
    const uint8_t* frameWord = QzScriptAt(saRegisters[REG_FRAME], 4);
    const uint32_t to = saRegisters[REG_FRAME] - static_cast<uint32_t>(argumentWords) * 4u;
    const uint32_t from = saRegisters[REG_TOP] - static_cast<uint32_t>(resultWords) * 4u;
    if (!frameWord || argumentWords < 0 || resultWords < 0)
    {
        QzScriptFault("return with a frame at 0x%08x", saRegisters[REG_FRAME]);
        return;
    }
    const uint32_t frame = QzReadBE32(frameWord);
    if (resultWords > 0 && !copyBlock(to, from, resultWords * 4))
    {
        return;
    }
    saRegisters[REG_TOP] = to + static_cast<uint32_t>(resultWords) * 4u;
    saRegisters[REG_FRAME] = frame;
}

uint32_t ClScript::getRegister(Register r)
{
    return saRegisters[r & 3];
}

void ClScript::setRegister(Register r, uint32_t value)
{
    saRegisters[r & 3] = value;
}

unsigned char* ClScript::getCodeSegment()
{
    return ClScript::smMachine.mImage.base() ? QzScriptAt(ClScript::smMachine.mCodeAddr, 1) : nullptr;
}

int ClScript::getCurrentLine()
{
    return ClScript::smMachine.mCurrentLine;
}

void ClScript::execute(unsigned char* codeBase, unsigned int offset)
{
    if (!ClScript::smMachine.mImage.base())
    {
        return;
    }
    ClScriptThreadScope thread(QzScriptHeaderAt(saRegisters[ClScript::REG_THIS]), ClScript::smMachine.mpEventName);
    QzScriptRun(QzToAddress(codeBase), offset);
}

void ClScript::hostSetStepBound(uint32_t steps)
{
    smMachine.mStepsLeft = steps;
    smMachine.mbStepBound = steps != 0;
}

void QzScriptRun(uint32_t codeAddr, uint32_t pc)
{
    if (ClScript::smMachine.mExecuteDepth >= ClScriptStatics::scMaxExecuteDepth)
    {
        QzScriptFault("script calls nested too deep");
        return;
    }
    ++ClScript::smMachine.mExecuteDepth;
    ++ClScript::smMachine.mThreadDepth;
    const ClImageView& image = ClScript::smMachine.mImage;
    bool done = false;
    while (!done && !ClScript::smMachine.mStop)
    {
        if (ClScript::smMachine.mbStepBound && ClScript::smMachine.mStepsLeft-- == 0) [[unlikely]]
        {
            ClScript::smMachine.mStepsLeft = 0;
            QzScriptFault("step bound reached");
            break;
        }
        const uint8_t* ip = image.atAddress(codeAddr + pc, 1);
        if (!ip) [[unlikely]]
        {
            QzScriptFault("code at 0x%08x outside the image", codeAddr + pc);
            break;
        }
        const uint32_t op = ip[0] >> 2;
        const uint32_t length = scaScriptOpLength[op];
        if (length == 0) [[unlikely]]
        {
            QzScriptFault("unknown opcode %u at 0x%08x", op, codeAddr + pc);
            break;
        }
        if (!image.atAddress(codeAddr + pc, length)) [[unlikely]]
        {
            QzScriptFault("instruction at 0x%08x runs past the image", codeAddr + pc);
            break;
        }
        uint32_t& base = saRegisters[ip[0] & 3];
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
        uint32_t& top = saRegisters[ClScript::REG_TOP];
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
        case OP_RETURN:
            ClScript::popFrame(A, B);
            done = true;
            break;
        case OP_CALL:
        {
            const uint8_t* refWord = QzScriptAt(top - static_cast<uint32_t>(B) * 4u, 4);
            if (!refWord)
            {
                QzScriptFault("call with %d arguments below the stack", B);
                break;
            }
            const uint32_t savedThis = saRegisters[ClScript::REG_THIS];
            saRegisters[ClScript::REG_THIS] = saRegisters[ClScript::REG_BASE] + QzReadBE32(refWord);
            ClScript::pushFrame();
            QzScriptRun(ClScript::smMachine.mCodeAddr + static_cast<uint32_t>(A) * 4u, 0);
            saRegisters[ClScript::REG_THIS] = savedThis;
            break;
        }
        case OP_CALL_NATIVE:
        case OP_CALL_METHOD:
        case OP_CALL_LATENT:
        case OP_CALL_LATENT_METHOD:
        case OP_CALL_ALLOCATOR:
        {
            static constexpr ClScriptBinding::Kind kinds[] = {ClScriptBinding::KIND_FUNC, ClScriptBinding::KIND_METHOD,
                                                              ClScriptBinding::KIND_LATENT,
                                                              ClScriptBinding::KIND_METHOD};
            const ClScriptBinding* b =
                binding(A, op == OP_CALL_ALLOCATOR ? ClScriptBinding::KIND_ALLOCATOR : kinds[op - OP_CALL_NATIVE]);
            if (!b)
            {
                if (!ClScript::smMachine.mStop)
                    top -= static_cast<uint32_t>(B) * 4u; // nothing bound: the arguments go, no result
                break;
            }
            ClObjHeader* current = nullptr;
            if ((op == OP_CALL_LATENT || op == OP_CALL_LATENT_METHOD) && !latentAllowed(current))
                break;
            ClScript::pushFrame();
            if (ClScript::smMachine.mStop)
                break;
            int results = 0;
            switch (op)
            {
            case OP_CALL_NATIVE:
                results = ClScript::callNativeFunc(b->mpFunc, B);
                break;
            case OP_CALL_METHOD:
                results = ClScript::callNativeMethod(b->mpMethod, B);
                break;
            case OP_CALL_LATENT:
                results = ClScript::callLatentFunc(b->mpLatent, current, B);
                break;
            case OP_CALL_LATENT_METHOD:
                results = ClScript::callLatentMethod(b->mpMethod, current, B);
                break;
            default:
                results = ClScript::callNativeAllocator(b->mpAllocator, B);
                break;
            }
            if (!ClScript::smMachine.mStop)
                ClScript::popFrame(B, results);
            break;
        }
        case OP_DROP:
            top -= static_cast<uint32_t>(A) * 4u;
            break;
        case OP_RESERVE:
            top += static_cast<uint32_t>(A) * 4u;
            break;
        case OP_PUSH_THIS:
            QzScriptPush(saRegisters[ClScript::REG_THIS] - saRegisters[ClScript::REG_BASE]);
            break;
        case OP_SUSPEND:
            suspend(static_cast<int32_t>(I), codeAddr, next);
            done = true;
            break;
        case OP_PUSH_BLOCK:
            if (copyBlock(top, base + static_cast<uint32_t>(A), B))
                top += static_cast<uint32_t>(B / 4) * 4u;
            break;
        case OP_POP_BLOCK:
        {
            // The stack top moves first: with it as the base, the copy goes below the moved top.
            const uint32_t from = top - static_cast<uint32_t>(B / 4) * 4u;
            const uint32_t to = (&base == &top ? from : base) + static_cast<uint32_t>(A);
            if (copyBlock(to, from, B))
                top = from;
            break;
        }
        case OP_STORE_IMMEDIATE:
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
        case OP_PUSH_BLOCK_INDEXED:
        {
            uint32_t index;
            if (pop(index) && copyBlock(top, base + static_cast<uint32_t>(A) + index, B))
                top += static_cast<uint32_t>(B / 4) * 4u;
            break;
        }
        case OP_POP_BLOCK_INDEXED:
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
        case OP_ADD:
            binaryInt(xu + yu);
            break;
        case OP_SUB:
            binaryInt(xu - yu);
            break;
        case OP_MUL:
            binaryInt(xu * yu);
            break;
        case OP_DIV:
            binaryInt(static_cast<uint32_t>(divide(xi, yi)));
            break;
        case OP_MOD:
            binaryInt(static_cast<uint32_t>(remainder(xi, yi)));
            break;
        case OP_NEG:
            QzWriteBE32(x, 0u - xu);
            break;
        case OP_INC:
            QzWriteBE32(x, xu + 1u);
            break;
        case OP_DEC:
            QzWriteBE32(x, xu - 1u);
            break;
        case OP_FADD:
            binaryFloat(asFloat(xu) + asFloat(yu));
            break;
        case OP_FSUB:
            binaryFloat(asFloat(xu) - asFloat(yu));
            break;
        case OP_FMUL:
            binaryFloat(asFloat(xu) * asFloat(yu));
            break;
        case OP_FDIV:
            binaryFloat(asFloat(xu) / asFloat(yu));
            break;
        case OP_FNEG:
            QzWriteBE32(x, xu ^ 0x80000000u);
            break;
        case OP_FINC:
            QzWriteBEFloat(x, asFloat(xu) + 1.0f);
            break;
        case OP_FDEC:
            QzWriteBEFloat(x, asFloat(xu) - 1.0f);
            break;
        case OP_NOT:
            QzWriteBE32(x, xu == 0 ? 1u : 0u);
            break;
        case OP_AND:
            binaryInt(xu != 0 && yu != 0);
            break;
        case OP_OR:
            binaryInt(xu != 0 || yu != 0);
            break;
        case OP_NE:
            binaryInt(xi != yi);
            break;
        case OP_EQ:
            binaryInt(xi == yi);
            break;
        case OP_LT:
            binaryInt(xi < yi);
            break;
        case OP_LE:
            binaryInt(xi <= yi);
            break;
        case OP_GT:
            binaryInt(xi > yi);
            break;
        case OP_GE:
            binaryInt(xi >= yi);
            break;
        case OP_FNE:
            binaryInt(!(asFloat(xu) == asFloat(yu)));
            break;
        case OP_FEQ:
            binaryInt(asFloat(xu) == asFloat(yu));
            break;
        case OP_FLT:
            binaryInt(asFloat(xu) < asFloat(yu));
            break;
        case OP_FLE:
            binaryInt(asFloat(xu) <= asFloat(yu));
            break;
        case OP_FGT:
            binaryInt(asFloat(xu) > asFloat(yu));
            break;
        case OP_FGE:
            binaryInt(asFloat(xu) >= asFloat(yu));
            break;
        case OP_JUMP_IF_TRUE:
        case OP_JUMP_IF_FALSE:
        {
            uint32_t test;
            if (pop(test) && ((test != 0) == (op == OP_JUMP_IF_TRUE)))
                next = pc + static_cast<uint32_t>(A);
            break;
        }
        case OP_JUMP:
            next = pc + static_cast<uint32_t>(A);
            break;
        case OP_SET_STATE:
        {
            ClObjHeader* header = QzScriptHeaderAt(saRegisters[ClScript::REG_THIS]);
            if (!header)
            {
                QzScriptFault("state change without a current object");
                break;
            }
            header->mCurrentState = static_cast<uint16_t>(A);
            break;
        }
        case OP_FTOI:
            QzWriteBE32(x, static_cast<uint32_t>(toInt(asFloat(xu))));
            break;
        case OP_ITOF:
            QzWriteBEFloat(x, static_cast<float>(xi));
            break;
        case OP_MAKE_REF:
            QzWriteBE32(x, xu + (base + static_cast<uint32_t>(A) - saRegisters[ClScript::REG_BASE]));
            break;
        case OP_LINE:
            ClScript::smMachine.mCurrentLine = static_cast<int>(I);
            break;
        case OP_POP_CALL:
            ClDebugCallStack::popCall();
            break;
        case OP_PUSH_CALL:
            ClDebugCallStack::pushCall(static_cast<int>(I));
            break;
        case OP_LOAD:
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
        case OP_STORE:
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
        case OP_LOAD_INDEXED:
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
        case OP_STORE_INDEXED:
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
        default: // OP_NOP5, OP_NOP, OP_NOP5_OTHER
            break;
        }
        pc = next;
    }
    --ClScript::smMachine.mThreadDepth;
    --ClScript::smMachine.mExecuteDepth;
}
