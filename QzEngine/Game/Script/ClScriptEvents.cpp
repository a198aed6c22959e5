/*
 * Ties native objects to script object headers, runs events on the script stack and copies script
 * memory out and back. An event goes through beginEvent, which saves the registers, finds the
 * handler and pushes the object's reference; then come the argument pushes, and handleEvent, which
 * runs the handler and puts the registers back. The steps share one set of pending fields in
 * smMachine, so they must follow each other directly. Bindings live in a table sorted by header
 * address, against which the slot in each header is checked.
 */
#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ClScriptMachine.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Game/Script/ClVTable.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/InMemoryAllocator.h"
#include "QzMachine/Memory/QzAddress.h"

namespace
{
// The machine's four registers.
uint32_t* const saRegisters = ClScript::smMachine.maRegisters;

// Reads the header, so callers put it through inImage first. They also test the result, which can
// be null.
const ClVTable* classOf(const ClObjHeader* header)
{
    return reinterpret_cast<const ClVTable*>(QzScriptAt(header->mpVTable.get(), sizeof(ClVTable)));
}

// The whole header has to lie in the image, not just its first byte; null gives false.
bool inImage(const ClObjHeader* header)
{
    const ClImageView& image = ClScript::smMachine.mImage;
    uint32_t at = 0;
    return header && image.offsetOf(header, at) && image.contains(at, sizeof(ClObjHeader));
}

void copyRegisters(uint32_t* to, const uint32_t* from)
{
    std::memcpy(to, from, 4 * sizeof(uint32_t));
}

// The first binding whose header address is not below headerAddr.
ClScriptObjectBinding* lowerBinding(uint32_t headerAddr)
{
    // The binary search needs the table in ascending order of mHeaderAddr, which recordBinding
    // keeps. The result may be one past the last binding.
    ClScriptObjectBinding* const first = ClScript::smMachine.mpObjectBindings;
    ClScriptObjectBinding* const last = first + ClScript::smMachine.mObjectBindingCount;
    return std::lower_bound(first, last, headerAddr,
                            [](const ClScriptObjectBinding& b, uint32_t a) { return b.mHeaderAddr < a; });
}

ClScriptObjectBinding* findBinding(uint32_t headerAddr)
{
    ClScriptObjectBinding* b = ClScript::smMachine.mpObjectBindings ? lowerBinding(headerAddr) : nullptr;
    // The end test has to come before the address is read, as lowerBinding may return the end.
    return b && b != ClScript::smMachine.mpObjectBindings + ClScript::smMachine.mObjectBindingCount &&
                   b->mHeaderAddr == headerAddr
               ? b
               : nullptr;
}

// Records object (null included) as the header's; false when there is no room.
bool recordBinding(uint32_t headerAddr, ClScriptObj* object)
{
    if (ClScriptObjectBinding* b = findBinding(headerAddr))
    {
        // Binding a header again replaces its object in place, even with null, so the table holds
        // at most one entry per header.
        b->mpObject = object;
        return true;
    }
    if (!object)
    {
        // A header without an entry already counts as having no object, so null takes up no room.
        return true;
    }
    if (!ClScript::smMachine.mpObjectBindings)
    {
        QzScriptTakeObjectBindings();
    }
    if (!ClScript::smMachine.mpObjectBindings ||
        ClScript::smMachine.mObjectBindingCount >= ClScript::smMachine.mObjectBindingCapacity)
    {
        return false;
    }
    // Opens a gap at the sorted position: with 0x100 and 0x300 bound, 0x200 moves 0x300 up one
    // place. The capacity check above guarantees the extra place that the move writes to.
    ClScriptObjectBinding* at = lowerBinding(headerAddr);
    ClScriptObjectBinding* const end = ClScript::smMachine.mpObjectBindings + ClScript::smMachine.mObjectBindingCount;
    std::memmove(at + 1, at, static_cast<size_t>(end - at) * sizeof(ClScriptObjectBinding));
    at->mHeaderAddr = headerAddr;
    at->mpObject = object;
    ++ClScript::smMachine.mObjectBindingCount;
    return true;
}
} // namespace

// Starts an empty table with one place per instance and leaves the memory of the former one
// untouched. With no instances, or when the allocation fails, the capacity is 0 and recordBinding
// reports that there is no room.
void QzScriptTakeObjectBindings()
{
    const uint64_t bytes = uint64_t(ClScript::smMachine.mInstanceCount) * sizeof(ClScriptObjectBinding);
    void* memory = bytes > 0 && bytes <= 0x7FFFFFFFu
                       ? ClMemory::allocate(static_cast<unsigned int>(bytes), alignof(ClScriptObjectBinding))
                       : nullptr;
    ClScript::smMachine.mpObjectBindings = static_cast<ClScriptObjectBinding*>(memory);
    ClScript::smMachine.mObjectBindingCapacity = memory ? ClScript::smMachine.mInstanceCount : 0;
    ClScript::smMachine.mObjectBindingCount = 0;
}

void ClScript::setObjectFactoryCB(ObjectFactoryCB factory)
{
    ClScript::smMachine.mpObjFactoryCB = factory;
}

void ClScript::setObjectRepositoryCB(ObjectRepositoryCB repository)
{
    ClScript::smMachine.mpObjRepositoryCB = repository;
}

// Both callbacks must be set before the full pass, though they are not asked for when only the
// temp heap is popped or no image is loaded. Instances are initialised in table order, so the Init
// event of an early one runs before later ones are bound.
bool ClScript::postRegInit(bool popTempHeapOnly)
{
    if (popTempHeapOnly)
    {
        ClMemory::popTempHeap();
        return true;
    }
    if (!ClScript::smMachine.mImage.base())
    {
        return true;
    }
    if (!ClScript::smMachine.mpObjFactoryCB)
    {
        ClDevConsole::printf("{gSCRIPT}: {rERROR}: Object Factory method was not supplied to ClScript\n");
        return false;
    }
    if (!ClScript::smMachine.mpObjRepositoryCB)
    {
        ClDevConsole::printf("{gSCRIPT}: {rERROR}: Object Repository method was not supplied to ClScript\n");
        return false;
    }
    for (unsigned int i = 0; i < getInstanceCount(); ++i)
    {
        ClObjHeader* header = getInstance(i);
        if (!header || header->isDynamic())
        {
            continue;
        }
        // Until initializeObject overwrites it with an address, this slot holds the symbol of the
        // native type, so it has to be read first.
        const uint32_t type = header->mpNativeObj.get();
        ClScriptObj* object = nullptr;
        if (type != ClObjHeader::scNoNativeType)
        {
            object = ClScript::smMachine.mpObjFactoryCB(static_cast<SYMBOL>(type));
            // An unknown type is only logged; the header is still initialised, without a native
            // object.
            if (!object)
            {
                const char* name = getStringFromId(static_cast<SYMBOL>(type));
                ClDevConsole::printf("{gSCRIPT}: {rERROR:} Unknown native object type requested: %s\n",
                                     name ? name : "(null)");
            }
        }
        initializeObject(header, object);
    }
    return true;
}

// Can be called for a header that already has an object: the binding is replaced, the state
// returns to the class's initial one and Init runs again. A header outside the image is ignored.
void ClScript::initializeObject(ClObjHeader* header, ClScriptObj* object)
{
    if (!inImage(header))
    {
        return;
    }
    if (object && !QzIsConsoleMemory(object, sizeof(ClScriptObj)))
    {
        // The header's 32-bit slot can only name an object in console memory.
        const char* name = getObjectName(header);
        ClDevConsole::printf("{gSCRIPT}: {rERROR}: Native object of \"%s\" is not in console memory\n",
                             name ? name : "(null)");
        // From here the header is treated as having no object, so that the slot and the binding
        // table agree.
        object = nullptr;
    }
    if (!recordBinding(QzScriptAddressOf(header), object))
    {
        const char* name = getObjectName(header);
        ClDevConsole::printf("{gSCRIPT}: {rERROR}: No room to bind the native object of \"%s\"\n",
                             name ? name : "(null)");
        object = nullptr;
    }
    const ClVTable* vt = classOf(header);
    // Without a readable class the object starts in state 0.
    header->mCurrentState = vt ? vt->mInitialState.get() : 0;
    header->mpNativeObj = QzToAddress(object);
    const char* name = getStringFromId(static_cast<SYMBOL>(header->mObjId.get()));
    header->mpName = QzToAddress(name);
    if (object)
    {
        object->mpObjHeader = header;
        object->mpObjName = const_cast<char*>(name);
        object->mObjHashName = name ? QzMakeSymbol(name) : SYMBOL_NULL;
        // The repository sees the object only after its header, name and hash are filled in, and
        // is not called for a header without an object.
        if (ClScript::smMachine.mpObjRepositoryCB)
        {
            ClScript::smMachine.mpObjRepositoryCB(object);
        }
    }
    // Has to precede Init: getNativeObject returns null until this flag is set, so the handler's
    // natives could not reach the object.
    header->setFlag(ClObjHeader::scInitialized, true);
    handleEvent(header, "Init");
}

SYMBOL ClObjHeader::getBaseTypeId() const
{
    const ClVTable* vt = inImage(this) ? classOf(this) : nullptr;
    return vt ? static_cast<SYMBOL>(vt->mSecondName.get()) : SYMBOL_NULL;
}

ClScriptObj* ClScript::getNativeObject(const ClObjHeader* header)
{
    // Before initialisation the slot holds a type name, not an object.
    if (!inImage(header) || !header->isInitialized())
    {
        return nullptr;
    }
    // Script memory holds the slot; only the object recorded at binding is trusted.
    const ClScriptObjectBinding* binding = findBinding(QzScriptAddressOf(header));
    ClScriptObj* object = binding ? binding->mpObject : nullptr;
    // With no binding the slot must hold the null address. A script that overwrites the slot
    // therefore gets null here, not a pointer of its own making.
    if (header->mpNativeObj.get() != QzToAddress(object))
    {
        const char* name = getObjectName(header);
        ClDevConsole::printf("{gSCRIPT}: {rERROR}: Native object slot of \"%s\" names an object that was not bound to "
                             "it\n",
                             name ? name : "(null)");
        return nullptr;
    }
    return object;
}

const char* ClScript::getObjectName(const ClObjHeader* header)
{
    return inImage(header) ? getStringFromId(static_cast<SYMBOL>(header->mObjId.get())) : nullptr;
}

// Goes from the class to its state table, the state's record and the handler addresses behind that
// record. A bad class, state index, table or record gives null; a bad handler address is skipped.
// If two handlers share a hash, the first wins.
ClEventHandler* ClScript::getEventHandler(ClObjHeader* header, unsigned int state, unsigned int hash)
{
    if (!inImage(header))
    {
        return nullptr;
    }
    const ClVTable* vt = classOf(header);
    if (!vt || state >= vt->mStateCount.get())
    {
        return nullptr;
    }
    const uint8_t* stateTable = QzScriptArrayAt(vt->mpStateTable.get(), vt->mStateCount.get(), 4);
    // Entries are four bytes each, so state 2 is read at byte 8 of the table.
    const uint8_t* stateRecord = stateTable ? QzScriptAt(QzReadBE32(stateTable + 4 * state), 12) : nullptr;
    if (!stateRecord)
    {
        return nullptr;
    }
    const uint32_t count = reinterpret_cast<const ClScriptState*>(stateRecord)->mHandlerCount.get();
    const uint8_t* handlers = QzScriptArrayAt(QzScriptAddressOf(stateRecord) + 12, count, 4);
    for (uint32_t i = 0; handlers && i < count; ++i)
    {
        // The extra byte makes sure that at least one byte of code follows the handler record,
        // where handleEvent starts running.
        ClEventHandler* h =
            reinterpret_cast<ClEventHandler*>(QzScriptAt(QzReadBE32(handlers + 4 * i), sizeof(ClEventHandler) + 1));
        if (h && h->mEvent.get() == hash)
        {
            return h;
        }
    }
    return nullptr;
}

// After a false result handleEvent may still be called: it finds no pending handler, restores the
// registers and returns false. With no image loaded the result is true although no handler was
// set.
bool ClScript::beginEvent(ClObjHeader* header, const char* name)
{
    if (!ClScript::smMachine.mImage.base())
    {
        return true;
    }
    copyRegisters(ClScript::smMachine.maCurrRegisters, saRegisters);
    ClScript::smMachine.mpPendingHandler = nullptr;
    ClScript::smMachine.mpPendingHeader = nullptr;
    ClScript::smMachine.mpPendingName = name;
    if (!inImage(header))
    {
        return false;
    }
    const uint32_t hash = QzMakeSymbol(name);
    ClEventHandler* handler = nullptr;
    // While the object waits, its current state's handlers are passed over and only those of state
    // 0 can answer. State 0 is also the fallback when the current state has no handler for the
    // event.
    if (!header->isWaiting())
    {
        handler = getEventHandler(header, header->mCurrentState.get(), hash);
    }
    if (!handler)
    {
        handler = getEventHandler(header, 0, hash);
    }
    if (!handler)
    {
        return false;
    }
    const uint32_t address = QzScriptAddressOf(header);
    // The object goes on the stack as a reference relative to the base register: with the base at
    // 0x1000, a header at 0x1240 is pushed as 0x240.
    if (!QzScriptPush(address - saRegisters[REG_BASE]))
    {
        copyRegisters(saRegisters, ClScript::smMachine.maCurrRegisters);
        return false;
    }
    saRegisters[REG_THIS] = address;
    ClScript::smMachine.mpPendingHandler = handler;
    ClScript::smMachine.mpPendingHeader = header;
    return true;
}

bool ClScript::handleEvent()
{
    if (!ClScript::smMachine.mImage.base())
    {
        return true;
    }
    uint32_t saved[4];
    // Taken into a local because the handler may raise further events, and each beginEvent
    // overwrites maCurrRegisters. The pending fields are cleared before the run for the same
    // reason.
    copyRegisters(saved, ClScript::smMachine.maCurrRegisters);
    ClEventHandler* handler = ClScript::smMachine.mpPendingHandler;
    const char* name = ClScript::smMachine.mpPendingName;
    ClScript::smMachine.mpPendingHandler = nullptr;
    ClScript::smMachine.mpPendingHeader = nullptr;
    ClScript::smMachine.mpPendingName = nullptr;
    if (!handler)
    {
        copyRegisters(saRegisters, saved);
        return false;
    }
    {
        ClScriptThreadScope thread(QzScriptHeaderAt(saRegisters[REG_THIS]), name);
        // The frame goes on top of the object reference and the arguments, so all arguments must
        // have been pushed by now.
        pushFrame();
        if (!ClScript::smMachine.mStop)
        {
            // The handler's code starts right behind its record, and execution begins at offset 0
            // of it.
            QzScriptRun(QzScriptAddressOf(handler) + sizeof(ClEventHandler), 0);
        }
    }
    // Restoring the stack top also drops whatever the event left on the stack. The result is true
    // even if the thread was stopped.
    copyRegisters(saRegisters, saved);
    return true;
}

bool ClScript::handleEvent(ClObjHeader* header, const char* name)
{
    if (!header)
    {
        return false;
    }
    // The result can be ignored, since handleEvent goes by the pending handler and restores the
    // registers either way.
    beginEvent(header, name);
    return handleEvent();
}

// The variable arguments must be exactly count ClScriptParam objects; a plain int or float would
// be read as the wrong type.
bool ClScript::handleEvent(ClObjHeader* header, const char* name, int count, ...)
{
    if (!header)
    {
        return false;
    }
    va_list args;
    va_start(args, count);
    // beginEvent also returns true with no image loaded, hence the second test before anything is
    // pushed.
    if (beginEvent(header, name) && ClScript::smMachine.mpPendingHandler)
    {
        for (int i = 0; i < count; ++i)
        {
            va_arg(args, ClScriptParam).push();
        }
    }
    va_end(args);
    return handleEvent();
}

void ClScript::broadcastEvent(const char* name)
{
    for (unsigned int i = 0; i < getInstanceCount(); ++i)
    {
        ClObjHeader* header = getInstance(i);
        if (header && !header->isDynamic())
        {
            handleEvent(header, name);
        }
    }
}

// Copies a suspended thread from its reserve back to the stack top and runs it from where it
// stopped. The saved bytes are the stack part followed by three words: program counter, code base
// and number of argument words.
bool ClScript::resumeEvent(ClObjHeader* header)
{
    if (!inImage(header))
    {
        return false;
    }
    // A saved thread is its copied frame (at least the frame word) and three words.
    const uint32_t reserve = header->mpThreadReserve.get();
    const uint32_t top = header->mpThreadReserveTop.get();
    // If top lies below reserve, this wraps to a large value, which the size limit then rejects.
    const uint32_t used = top - reserve;
    const uint8_t* saved =
        (reserve && top && used >= 16 && used <= ClScript::smMachine.mThreadReserveSize && used % 4 == 0)
            ? QzScriptAt(reserve, used)
            : nullptr;
    const uint8_t* tail = saved ? saved + used - 12 : nullptr;
    const uint32_t size = used - 12;
    const uint32_t argumentWords = tail ? QzReadBE32(tail + 8) : 0;
    // The frame word behind the arguments must lie inside the copy. With 28 bytes used, size is 16
    // and at most 3 argument words leave room for it.
    if (!tail || argumentWords > (size - 4) / 4)
    {
        const char* name = getObjectName(header);
        ClDevConsole::printf("{gSCRIPT}: {yWARNING}: Resume of \"%s\", which holds no suspended thread, ignored\n",
                             name ? name : "(null)");
        return false;
    }
    const uint32_t pc = QzReadBE32(tail);
    const uint32_t code = QzReadBE32(tail + 4);
    uint8_t* to = QzScriptAt(saRegisters[REG_TOP], size);
    // Nothing has been changed so far, so the thread stays suspended and can be resumed later.
    if (!to)
    {
        const char* name = getObjectName(header);
        ClDevConsole::printf("{gSCRIPT}: {rERROR}: No stack left to resume \"%s\"\n", name ? name : "(null)");
        return false;
    }
    uint32_t registers[4];
    copyRegisters(registers, saRegisters);
    std::memmove(to, saved, size);
    // Marks the reserve as empty, so a second resume of the same thread is refused.
    header->mpThreadReserveTop = 0;
    // The saved frame word belongs to the stack as it was at suspension; it is replaced so that
    // the chain leads to the frame of whoever resumes.
    QzWriteBE32(to + 4 * argumentWords, saRegisters[REG_FRAME]);
    saRegisters[REG_THIS] = QzScriptAddressOf(header);
    // Needs the old stack top, so it must come before the next statement raises it. With 2
    // argument words the frame is 8 bytes above that top.
    saRegisters[REG_FRAME] = saRegisters[REG_TOP] + 4 * argumentWords;
    saRegisters[REG_TOP] += size;
    header->setFlag(ClObjHeader::scWaiting, false);
    {
        ClScriptThreadScope thread(header, "resume");
        QzScriptRun(code, pc);
    }
    copyRegisters(saRegisters, registers);
    return true;
}

// The copy stays in the allocator's memory and the machine keeps only a pointer, so that memory
// must last until the final restoreState. A later save replaces the pointer.
bool ClScript::saveState(InMemoryAllocator* allocator)
{
    if (!ClScript::smMachine.mImage.base() || !allocator)
    {
        return false;
    }
    const int size = static_cast<int>(ClScript::smMachine.mSavedMemorySize);
    uint8_t* buffer = static_cast<uint8_t*>(allocator->allocate(static_cast<unsigned int>(size), 1));
    if (!buffer)
    {
        return false;
    }
    ClDevConsole::printf("{gSCRIPT}: Allocating %d bytes for saveState\n", size);
    // restoreState writes back to the same place, four bytes into the stack, so both offsets must
    // change together.
    std::memcpy(buffer, ClScript::smMachine.mpStack + 4, static_cast<size_t>(size));
    ClScript::smMachine.mpStateBuffer = buffer;
    ClScript::smMachine.mStateBufferStatus = 1;
    ClScript::smMachine.mStateBufferSize = size;
    return true;
}

// The status stays 1, so one copy can be restored repeatedly. Afterwards the binding table is
// empty, and objects have to go through initializeObject again before getNativeObject can return
// them.
bool ClScript::restoreState()
{
    // A copy made from another image's memory is never written back.
    if (ClScript::smMachine.mStateBufferStatus != 1 || !ClScript::smMachine.mImage.base() ||
        !ClScript::smMachine.mpStateBuffer ||
        ClScript::smMachine.mStateBufferSize != static_cast<int>(ClScript::smMachine.mSavedMemorySize))
    {
        return false;
    }
    std::memcpy(ClScript::smMachine.mpStack + 4, ClScript::smMachine.mpStateBuffer,
                ClScript::smMachine.mSavedMemorySize);
    // The headers are back as saved, before any object was bound, and a respawn
    // has rolled back the bound objects, and maybe the table with them.
    QzScriptTakeObjectBindings();
    return true;
}

// Only the status is dropped, which is enough for restoreState to refuse; the buffer remains with
// its allocator.
bool ClScript::clearSavedState()
{
    ClScript::smMachine.mStateBufferStatus = 0;
    return true;
}
