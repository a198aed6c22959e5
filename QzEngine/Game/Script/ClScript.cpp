/*
 * Loads a script image, relocates it in place and ties its native functions and methods to engine
 * code. Loading first checks the offsets and counts that relocation relies on, then resets the
 * machine and turns image offsets into console addresses. Registration comes after that: it hashes
 * a name, finds the matching unbound slots in the image and stores the address of a binding record
 * in them. Everything shares the one static machine state, and a reset forgets the image and its
 * bindings but keeps the callbacks and the state buffer.
 */
#include "QzEngine/Game/Script/ClScript.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "QzEngine/Game/Script/ClDebugCallStack.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ClScriptMachine.h"
#include "QzEngine/Game/Script/ClStringTableHeader.h"
#include "QzEngine/Game/Script/ClVTable.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClImageCheck.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/QzAddress.h"

ClScriptStatics ClScript::smMachine;

namespace
{
// The instance table and the saved script memory start with one word: a count, a tag.
constexpr uint32_t scWordSize = sizeof(QzBE<uint32_t>);

// A tagged section with count entries of entrySize bytes after its header.
const ClScriptSection* checkSection(const ClImageView& view, uint32_t offset, const char* tag, uint32_t entrySize,
                                    const char* what)
{
    const ClScriptSection* s = view.at<ClScriptSection>(offset);
    if (!s)
    {
        view.fail("%s section at 0x%x lies outside the image", what, offset);
        return nullptr;
    }
    // A wrong tag fails without a message, unlike the range errors around it.
    if (!QzHasTag(s->maTag, tag))
    {
        return nullptr;
    }
    // The header is known to lie inside the image by now, so its count can be read; the entries
    // behind it still have to be measured.
    if (!view.containsArray(offset + sizeof(ClScriptSection), s->mCount.get(), entrySize))
    {
        view.fail("%s section: %u entries do not fit", what, s->mCount.get());
        return nullptr;
    }
    return s;
}

const QzBE<uint32_t>* words(const ClImageView& view, uint32_t offset)
{
    return reinterpret_cast<const QzBE<uint32_t>*>(view.base() + offset);
}

// Follows one class record to its states, their handlers and its method table while all of these
// are still image offsets. Each table is measured before its entries are read, and each is claimed
// so that an overlap shows up later.
bool checkClass(ClImageCheck& ranges, uint32_t offset)
{
    const ClImageView& view = ranges.view();
    const ClVTable* vt = view.at<ClVTable>(offset);
    if (!vt)
    {
        return view.fail("class record at 0x%x lies outside the image", offset);
    }
    const uint32_t states = vt->mStateTableOffset.get();
    const uint32_t stateCount = vt->mStateCount.get();
    if (!view.containsArray(states, stateCount, sizeof(QzBE<uint32_t>)))
    {
        return view.fail("class 0x%08x: %u states do not fit", vt->mName.get(), stateCount);
    }
    ranges.claimWritten(offset, sizeof(ClVTable));
    // Widened to 64 bits before the multiplication, so that a large count cannot wrap to a small
    // claim.
    ranges.claimWritten(states, uint64_t(stateCount) * sizeof(QzBE<uint32_t>));
    for (uint32_t s = 0; s < stateCount; ++s)
    {
        const uint32_t stateOffset = words(view, states)[s].get();
        const ClScriptState* state = view.at<ClScriptState>(stateOffset);
        if (!state || !view.containsArray(stateOffset + sizeof(ClScriptState), state->mHandlerCount.get(),
                                          sizeof(QzBE<uint32_t>)))
        {
            return view.fail("class 0x%08x: state %u does not fit", vt->mName.get(), s);
        }
        ranges.claimWritten(stateOffset,
                            sizeof(ClScriptState) + uint64_t(state->mHandlerCount.get()) * sizeof(QzBE<uint32_t>));
        for (uint32_t h = 0; h < state->mHandlerCount.get(); ++h)
        {
            // The record and at least the first instruction byte.
            const uint32_t handler = words(view, stateOffset + sizeof(ClScriptState))[h].get();
            if (!view.contains(handler, sizeof(ClEventHandler) + 1))
            {
                return view.fail("class 0x%08x: a handler of state %u lies outside the image", vt->mName.get(), s);
            }
            ranges.claimWritten(handler, sizeof(ClEventHandler));
        }
    }
    const uint32_t methods = vt->mMethodTableOffset.get();
    const ClMethodTable* table = view.at<ClMethodTable>(methods);
    if (!table ||
        !view.containsArray(methods + sizeof(ClMethodTable), table->mCount.get(), sizeof(ClScriptNativeEntry)))
    {
        return view.fail("class 0x%08x: method table does not fit", vt->mName.get());
    }
    ranges.claimWritten(methods, sizeof(ClMethodTable) + uint64_t(table->mCount.get()) * sizeof(ClScriptNativeEntry));
    return true;
}

// How far each thread reserve can reach: up to the next header, reserve or the
// stack top after it, and never past the size the image gives when it gives
// one (a word the console never reads, so 0 there means "not given").
uint32_t reserveBound(const ClImageView& view, const QzBE<uint32_t>* headers, uint32_t count, uint32_t declared)
{
    // Collects every place where a reserve may have to end: the stack top, the image end, each
    // object header and each reserve. The headers are used without a null test, so checkImage has
    // to have verified all of them first.
    const ClScriptHeader* h = view.at<ClScriptHeader>(0);
    std::vector<uint32_t> starts;
    starts.push_back(h->mStackTopOffset.get());
    starts.push_back(view.size());
    for (uint32_t i = 0; i < count; ++i)
    {
        const ClObjHeader* obj = view.at<ClObjHeader>(headers[i].get());
        starts.push_back(headers[i].get());
        if (obj->mpThreadReserve.get() != 0)
        {
            starts.push_back(obj->mpThreadReserve.get());
        }
    }
    std::sort(starts.begin(), starts.end());
    // One size serves all reserves, so the smallest gap found decides.
    uint32_t bound = declared ? declared : view.size();
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t reserve = view.at<ClObjHeader>(headers[i].get())->mpThreadReserve.get();
        if (reserve == 0)
        {
            continue;
        }
        // Finds the first boundary strictly after the reserve, so the reserve's own entry does not
        // count. Reserves at 0x1000 and 0x1400 with a header at 0x1600 leave gaps of 0x400 and
        // 0x200, and the bound becomes 0x200. A reserve with no boundary behind it makes the bound
        // 0, and the minimum keeps it there.
        const auto next = std::upper_bound(starts.begin(), starts.end(), reserve);
        bound = next == starts.end() ? 0 : std::min(bound, *next - reserve);
    }
    return bound;
}

// What loading learns from a checked image: sizes scripts could later rewrite.
struct ClCheckedImage
{
    uint32_t mSavedMemorySize;
    uint32_t mThreadReserveSize;
};

// Checks everything the relocation will touch and the run time will trust.
// The tables that relocation and binding write, or whose counts they read, are
// claimed: if two shared bytes, an earlier write would change what a later
// step reads.
bool checkImage(ClImageCheck& ranges, ClCheckedImage& checked)
{
    // Runs twice per load with the same steps, first to count the claims and then to compare them,
    // so it must not change the image between the passes.
    const ClImageView& view = ranges.view();
    const ClScriptHeader* h = view.at<ClScriptHeader>(0);
    ranges.claimWritten(0, sizeof(ClScriptHeader));
    const ClScriptSection* natives =
        checkSection(view, h->mNativesOffset.get(), "NTV", sizeof(ClScriptNativeEntry), "natives");
    if (!natives)
    {
        return false;
    }
    ranges.claimWritten(h->mNativesOffset.get(),
                        sizeof(ClScriptSection) + uint64_t(natives->mCount.get()) * sizeof(ClScriptNativeEntry));
    // Only the start of the code is checked here, as the header fields used give no length for it.
    if (h->mCodeOffset.get() >= view.size())
    {
        return view.fail("code segment at 0x%x lies outside the image", h->mCodeOffset.get());
    }

    const uint32_t vtOffset = h->mVTablesOffset.get();
    const ClScriptSection* classes = checkSection(view, vtOffset, "VTL", sizeof(QzBE<uint32_t>), "class");
    if (!classes)
    {
        return false;
    }
    ranges.claimWritten(vtOffset, sizeof(ClScriptSection) + uint64_t(classes->mCount.get()) * sizeof(QzBE<uint32_t>));
    for (uint32_t i = 0; i < classes->mCount.get(); ++i)
    {
        if (!checkClass(ranges, words(view, vtOffset + sizeof(ClScriptSection))[i].get()))
        {
            return false;
        }
    }

    const uint32_t stringsOffset = h->mStringTableOffset.get();
    const ClScriptSection* strings = checkSection(view, stringsOffset, "STR", sizeof(ClStringTableEntry), "string");
    if (!strings)
    {
        return false;
    }
    ranges.claimWritten(stringsOffset,
                        sizeof(ClScriptSection) + uint64_t(strings->mCount.get()) * sizeof(ClStringTableEntry));
    // The text offsets are followed too: each must lead to a string that ends inside the image,
    // since an entry that fits says nothing about its text.
    for (uint32_t i = 0; i < strings->mCount.get(); ++i)
    {
        const ClStringTableEntry* entry =
            view.at<ClStringTableEntry>(stringsOffset + sizeof(ClScriptSection) + i * sizeof(ClStringTableEntry));
        if (!view.string(entry->mpText.get()))
        {
            return view.fail("string %u is not a terminated text inside the image", i);
        }
    }

    const uint32_t instOffset = h->mInstancesOffset.get();
    const QzBE<uint32_t>* count = view.at<QzBE<uint32_t>>(instOffset);
    // The count word is tested before it is used, and the table of header offsets starts right
    // after it.
    if (!count || !view.containsArray(instOffset + scWordSize, count->get(), scWordSize))
    {
        return view.fail("instance table at 0x%x does not fit", instOffset);
    }
    ranges.claimWritten(instOffset, scWordSize + uint64_t(count->get()) * scWordSize);
    const uint32_t reserveSize = h->mThreadReserveSize.get();
    for (uint32_t i = 0; i < count->get(); ++i)
    {
        const ClObjHeader* obj = view.at<ClObjHeader>(words(view, instOffset + scWordSize)[i].get());
        if (!obj)
        {
            return view.fail("object header %u lies outside the image", i);
        }
        ranges.claimWritten(words(view, instOffset + scWordSize)[i].get(), sizeof(ClObjHeader));
        const uint32_t vt = obj->mpVTable.get();
        // setupPointers relocates the vtable field of each object without looking at what it
        // names, so the field must match an entry of the class table, whose records were checked
        // above.
        bool known = false;
        for (uint32_t c = 0; c < classes->mCount.get() && !known; ++c)
        {
            known = words(view, vtOffset + sizeof(ClScriptSection))[c].get() == vt;
        }
        if (!known)
        {
            return view.fail("object header %u names no class of the image", i);
        }
        const uint32_t reserve = obj->mpThreadReserve.get();
        // Zero means the object has no reserve. When the image declares no size, this tests the
        // position alone and reserveBound works out the length.
        if (reserve != 0 && !view.contains(reserve, reserveSize))
        {
            return view.fail("thread reserve of object %u lies outside the image", i);
        }
    }

    const uint32_t stackOffset = h->mStackMemOffset.get();
    if (!view.contains(stackOffset, 4))
    {
        return view.fail("script memory at 0x%x lies outside the image", stackOffset);
    }
    if (!QzHasTag(view.base() + stackOffset, "STK"))
    {
        return false;
    }
    const int32_t stackSize = h->mStackSize.get();
    // The negative case is rejected first, because the cast would turn it into a huge unsigned
    // size. The saved memory begins after the tag word.
    if (stackSize < 0 || !view.contains(stackOffset + scWordSize, static_cast<uint32_t>(stackSize)))
    {
        return view.fail("saved script memory of %d bytes does not fit", stackSize);
    }
    if (!view.contains(h->mStackTopOffset.get(), 4))
    {
        return view.fail("stack top at 0x%x lies outside the image", h->mStackTopOffset.get());
    }
    // Relocation adds the base to fields in place, so a record reached twice would get it twice:
    // an offset of 0x200 would end as base + base + 0x200 instead of base + 0x200.
    if (!ranges.apart("tables overlap or are shared at 0x%x"))
    {
        return false;
    }
    // The results are written only when every check has passed.
    checked.mSavedMemorySize = static_cast<uint32_t>(stackSize);
    checked.mThreadReserveSize = reserveBound(view, words(view, instOffset + scWordSize), count->get(), reserveSize);
    return true;
}

// Binds an unbound slot to the registration's record, made on its first use
// from the current memory frame.
bool bindSlot(QzBE<uint32_t>& slot, ClScriptBinding*& record, const ClScriptBinding& binding, const char* name)
{
    // The record is made once per registration and then shared by all slots that registration
    // fills; the caller passes the same null-initialized pointer for each of them.
    if (!record)
    {
        // The first binding after a load allocates one block with room for every native function
        // and method in the image, so later registrations need no further memory.
        if (!ClScript::smMachine.mpBindings)
        {
            const uint64_t bytes = ClScript::smMachine.mBindingCapacity * sizeof(ClScriptBinding);
            void* memory = bytes <= 0x7FFFFFFFu
                               ? ClMemory::allocate(static_cast<unsigned int>(bytes), alignof(ClScriptBinding))
                               : nullptr;
            ClScript::smMachine.mpBindings = static_cast<ClScriptBinding*>(memory);
            // Slots are 32 bits wide and hold a console address, not a host pointer. A block
            // without such an address is as useless as no block, so both are tested below.
            ClScript::smMachine.mBindingsAddr = QzToAddress(memory);
        }
        // Each record binds at least one slot that was unbound, so the block never runs out.
        if (!ClScript::smMachine.mpBindings || !ClScript::smMachine.mBindingsAddr ||
            ClScript::smMachine.mBindingCount >= ClScript::smMachine.mBindingCapacity)
        {
            ClDevConsole::printf("{gSCRIPT}: {rERROR}: No memory for the binding of \"%s\"\n", name ? name : "");
            return false;
        }
        record = new (&ClScript::smMachine.mpBindings[ClScript::smMachine.mBindingCount++]) ClScriptBinding(binding);
    }
    slot = QzToAddress(record);
    return true;
}

bool getSlotForFunc(const char* name, const ClScriptBinding& binding)
{
    if (!ClScript::smMachine.mImage.base())
    {
        return false;
    }
    // The image stores names as hashes, so the name is hashed once and the text serves only for
    // messages.
    const uint32_t hash = QzMakeSymbol(name);
    ClScriptNativeEntry* entries = reinterpret_cast<ClScriptNativeEntry*>(ClScript::smMachine.mpNativeFuncs + 1);
    ClScriptBinding* record = nullptr;
    bool bound = false;
    for (uint32_t i = 0; i < ClScript::smMachine.mpNativeFuncs->mCount.get(); ++i)
    {
        if (entries[i].mName.get() != hash)
        {
            continue;
        }
        // The first registration wins: a slot that is already bound keeps its record, and a
        // repeated call only prints the warning.
        if (entries[i].mSlot.get() != ClScriptNativeEntry::scUnbound)
        {
            ClDevConsole::printf("{yWARNING}: Reregistration of the function \"%s\".\n", name ? name : "");
        }
        else
        {
            // bindSlot stands on the left of the || on purpose; the other way round, a first
            // success would short-circuit the call and leave later entries of the same name
            // unbound.
            bound = bindSlot(entries[i].mSlot, record, binding, name) || bound;
        }
    }
    return bound;
}
} // namespace

void ClScript::initialize()
{
    reset();
}

// Replaces the whole machine state with a fresh one, carrying five fields across by hand. A new
// field that must survive a reset has to be saved and restored here as well. The binding block is
// only forgotten, not freed, so the next image allocates its own.
void ClScript::reset()
{
    const ObjectFactoryCB factory = ClScript::smMachine.mpObjFactoryCB;
    const ObjectRepositoryCB repository = ClScript::smMachine.mpObjRepositoryCB;
    uint8_t* const stateBuffer = ClScript::smMachine.mpStateBuffer;
    const int stateStatus = ClScript::smMachine.mStateBufferStatus;
    const int stateSize = ClScript::smMachine.mStateBufferSize;
    ClScript::smMachine = ClScriptStatics();
    // The callbacks and the saved script memory outlive a reset; they have their own calls.
    ClScript::smMachine.mpObjFactoryCB = factory;
    ClScript::smMachine.mpObjRepositoryCB = repository;
    ClScript::smMachine.mpStateBuffer = stateBuffer;
    ClScript::smMachine.mStateBufferStatus = stateStatus;
    ClScript::smMachine.mStateBufferSize = stateSize;
    for (ClScriptBreakpoint& b : ClScript::smMachine.maBreakpoints)
    {
        b.mSourceFileId = 0;
        b.mLine = -1;
    }
    ClDebugCallStack::reset();
}

// Checks the buffer, relocates it and makes it the current script. Up to the call to reset, a
// failure returns false and leaves the script loaded before untouched; after it, a failure leaves
// no script loaded.
bool ClScript::loadData(ClScriptHeader* image, unsigned int bufferSize)
{
    if (!image || bufferSize < sizeof(ClScriptHeader))
    {
        return false;
    }
    if (!QzHasTag(image->maMagic, "SCT") || image->mVersion.get() != ClScriptHeader::scVersion)
    {
        return false;
    }
    const uint32_t fileSize = image->mFileSize.get();
    // The buffer may be larger than the file, but not smaller. From here on the file size is the
    // limit for all range checks.
    if (fileSize < sizeof(ClScriptHeader) || fileSize > bufferSize)
    {
        ClDevConsole::printf("{gSCRIPT}: {rERROR}: Image claims %u bytes in a buffer of %u\n", fileSize, bufferSize);
        return false;
    }
    // The relocated image holds 32-bit console addresses, so the whole file must lie in memory
    // that has them.
    const uint32_t base = QzToAddress(image);
    if (!base || !QzIsConsoleMemory(image, fileSize))
    {
        ClDevConsole::printf("{gSCRIPT}: {rERROR}: Image is not in console memory\n");
        return false;
    }
    const ClImageView view(image, fileSize, "{gSCRIPT}");
    ClCheckedImage checked{};
    // A first pass counts the tables, a second keeps them apart.
    ClImageCheck counting(view, nullptr);
    if (!checkImage(counting, checked))
    {
        return false;
    }
    // Sized from the claims of the first pass, so the second pass has room to record every span.
    // The storage is needed only until this function returns.
    std::vector<uint8_t> storage(ClImageSpans::bytesFor(counting.claims()));
    ClImageSpans spans(storage.data(), uint32_t(storage.size()));
    ClImageCheck ranges(view, &spans);
    if (!checkImage(ranges, checked))
    {
        return false;
    }
    // The old state goes only once the new image has passed, and before mImage is set, because
    // reset would clear it again.
    reset();
    ClScript::smMachine.mImage = view;
    // By the time this can fail, the class offsets in the buffer have become addresses, so the
    // buffer no longer matches the file as it was read.
    if (!setupPointers())
    {
        reset();
        return false;
    }
    QzScriptDecode();
    // Stored after the reset, which would have cleared them, and taken from the check, so later
    // writes to the header do not change them.
    ClScript::smMachine.mSavedMemorySize = checked.mSavedMemorySize;
    ClScript::smMachine.mThreadReserveSize = checked.mThreadReserveSize;
    if (image->mOptions.get() & ClScriptHeader::scOptionDebug)
    {
        ClDevConsole::printf("{gSCRIPT}: {yINFO:} Waiting for remote script debugger to connect (Press 's' to skip)\n");
        ClDevConsole::printf(
            "{gSCRIPT}: {yINFO:} Hit Run or Step in the script debugger to begin execution (Press 's' to skip)\n");
    }
    return true;
}

// Turns the image's offsets into console addresses by adding the base in place, and points the
// machine at its sections. It relies on checkImage for every range and must run just once per
// image, since a second pass would add the base again.
bool ClScript::setupPointers()
{
    uint8_t* const data = ClScript::smMachine.mImage.base();
    const uint32_t base = ClScript::smMachine.mImage.address();
    ClScriptHeader* const h = reinterpret_cast<ClScriptHeader*>(data);
    ClScript::smMachine.mpHeader = h;
    ClScript::smMachine.mpNativeFuncs = reinterpret_cast<ClScriptSection*>(data + h->mNativesOffset.get());
    ClScript::smMachine.mCodeAddr = base + h->mCodeOffset.get();

    // Starts with the native functions and adds each class's methods below: 10 functions and two
    // classes with 4 and 6 methods give room for 20 records.
    ClScript::smMachine.mBindingCapacity = ClScript::smMachine.mpNativeFuncs->mCount.get();

    ClScript::smMachine.mpVTables = reinterpret_cast<ClScriptSection*>(data + h->mVTablesOffset.get());
    QzBE<uint32_t>* const classes = reinterpret_cast<QzBE<uint32_t>*>(ClScript::smMachine.mpVTables + 1);
    for (uint32_t i = 0; i < ClScript::smMachine.mpVTables->mCount.get(); ++i)
    {
        classes[i] = base + classes[i].get();
        ClVTable* vt = reinterpret_cast<ClVTable*>(QzScriptAt(classes[i].get(), sizeof(ClVTable)));
        vt->fixupPointers(base);
        // The method table field is an address only once fixupPointers has run, so this read has
        // to follow it.
        ClScript::smMachine.mBindingCapacity += QzReadBE32(QzScriptAt(vt->mpMethodTable.get() + 4, 4));
    }

    ClScript::smMachine.mpStrings = reinterpret_cast<ClStringTableHeader*>(data + h->mStringTableOffset.get());
    // The header is verified before the entries behind it are rewritten.
    if (!ClScript::smMachine.mpStrings->verifyHeader())
    {
        return false;
    }
    ClScript::smMachine.mpStrings->fixupPointers(base);
    ClScript::smMachine.mStringCount = ClScript::smMachine.mpStrings->mCount.get();

    ClScript::smMachine.mpInstances = data + h->mInstancesOffset.get();
    QzBE<uint32_t>* const headers = reinterpret_cast<QzBE<uint32_t>*>(data + h->mInstancesOffset.get() + scWordSize);
    const uint32_t count = QzReadBE32(ClScript::smMachine.mpInstances);
    ClScript::smMachine.mInstanceCount = count;
    for (uint32_t i = 0; i < count; ++i)
    {
        // The list entry has to become an address first, because the header is then looked up
        // through it.
        headers[i] = base + headers[i].get();
        ClObjHeader* obj = QzScriptHeaderAt(headers[i].get());
        obj->mpVTable = base + obj->mpVTable.get();
        // A zero reserve must stay zero; adding the base would make it look like a real one. The
        // top starts at the reserve's own start.
        if (obj->mpThreadReserve.get() != 0)
        {
            obj->mpThreadReserve = base + obj->mpThreadReserve.get();
            obj->mpThreadReserveTop = obj->mpThreadReserve.get();
        }
    }

    ClScript::smMachine.mpStack = data + h->mStackMemOffset.get();
    // The base register points just past the tag word, and script references are counted from
    // there.
    ClScript::smMachine.maRegisters[REG_BASE] = base + h->mStackMemOffset.get() + scWordSize;
    ClScript::smMachine.maRegisters[REG_THIS] = 0;
    // Frame and top start at the same address.
    ClScript::smMachine.maRegisters[REG_FRAME] = base + h->mStackTopOffset.get();
    ClScript::smMachine.maRegisters[REG_TOP] = base + h->mStackTopOffset.get();
    QzScriptTakeObjectBindings();
    return true;
}

bool ClScript::isLoaded()
{
    return ClScript::smMachine.mImage.base() != nullptr;
}

ClScriptHeader* ClScript::getHeader()
{
    return ClScript::smMachine.mpHeader;
}

const char* ClScript::getStringFromId(SYMBOL id)
{
    // An empty table skips the search, as count - 1 would have no valid last index.
    const char* text = ClScript::smMachine.mStringCount
                           ? ClScript::smMachine.mpStrings->binarySearch(id, 0, ClScript::smMachine.mStringCount - 1)
                           : nullptr;
    // Scripts can write the table and the texts: only a text ending inside the image is one.
    const ClImageView& image = ClScript::smMachine.mImage;
    uint32_t at = 0;
    return text && image.offsetOf(text, at) ? image.string(at) : nullptr;
}

// Turns a script reference, a byte distance from the base register, into a host pointer. Zero is
// the null reference.
void* ClScript::refToPtr(int ref)
{
    if (!ClScript::smMachine.mImage.base() || ref == 0)
    {
        return nullptr;
    }
    // The division cuts the reference to a multiple of 4 towards zero: 10 becomes 8 and -6 becomes
    // -4. Cast to unsigned, a negative distance still lands below the base through wraparound.
    return QzScriptAt(ClScript::smMachine.maRegisters[REG_BASE] + static_cast<uint32_t>(ref / 4 * 4), 4);
}

ClObjHeader* ClScript::refToHeader(int ref)
{
    if (!ClScript::smMachine.mImage.base() || ref == 0)
    {
        return nullptr;
    }
    // Rounds like refToPtr, but looks the address up as an object header.
    return QzScriptHeaderAt(ClScript::smMachine.maRegisters[REG_BASE] + static_cast<uint32_t>(ref / 4 * 4));
}

// The reverse of refToPtr for word-aligned pointers; null, or no loaded image, gives 0. With the
// base at 0x5000, a pointer at 0x4FF0 gives -16, which refToPtr leads back to 0x4FF0.
int ClScript::ptrToRef(const void* p)
{
    if (!p || !ClScript::smMachine.mImage.base())
    {
        return 0;
    }
    return static_cast<int>(QzToAddress(p) - ClScript::smMachine.maRegisters[REG_BASE]);
}

// Returns the bytes that follow an object's header, or null when the range cannot be reached or
// another object's header starts inside it. In that last case alone, available receives the
// distance to that header, so a caller must set it beforehand if it reads it in the other cases.
const uint8_t* QzScriptObjectData(const ClObjHeader* header, uint32_t bytes, uint32_t* available)
{
    const uint32_t headerAt = header ? QzScriptAddressOf(header) : 0;
    const uint32_t start = headerAt + uint32_t(sizeof(ClObjHeader));
    const uint8_t* data = headerAt ? QzScriptAt(start, bytes) : nullptr;
    for (unsigned int i = 0; data && i < ClScript::getInstanceCount(); ++i)
    {
        const ClObjHeader* other = ClScript::getInstance(i);
        const uint32_t at = other ? QzScriptAddressOf(other) : 0;
        // With data from 0x100 and 0x40 bytes wanted, a header at 0x120 falls inside and leaves
        // 0x20 available. Testing at >= start first keeps the unsigned subtraction from wrapping.
        if (at >= start && at - start < bytes)
        {
            if (available)
            {
                *available = at - start;
            }
            data = nullptr;
        }
    }
    return data;
}

unsigned int ClScript::getInstanceCount()
{
    return ClScript::smMachine.mInstanceCount;
}

ClObjHeader* ClScript::getInstance(unsigned int index)
{
    if (index >= getInstanceCount())
    {
        return nullptr;
    }
    // The count word comes first, so entry 3 is read at byte 16. The entries are addresses since
    // setupPointers ran.
    const uint8_t* entry = ClScript::smMachine.mpInstances + 4 + 4 * index;
    return QzScriptHeaderAt(QzReadBE32(entry));
}

// Binds the function to each unbound entry with this name. The result is true whether or not an
// entry was found, so it does not tell if anything was bound.
bool ClScript::regNativeFunc(const char* name, NativeFunc function)
{
    ClScriptBinding binding;
    binding.mKind = ClScriptBinding::KIND_FUNC;
    binding.mpFunc = function;
    getSlotForFunc(name, binding);
    return true;
}

// Works like regNativeFunc, with a record kind of its own that tells which pointer of the binding
// is set.
bool ClScript::regLatentFunc(const char* name, LatentFunc function)
{
    ClScriptBinding binding;
    binding.mKind = ClScriptBinding::KIND_LATENT;
    binding.mpLatent = function;
    getSlotForFunc(name, binding);
    return true;
}

bool ClScript::regNativeAllocator(const char* name, NativeAllocator allocator)
{
    ClScriptBinding binding;
    binding.mKind = ClScriptBinding::KIND_ALLOCATOR;
    binding.mpAllocator = allocator;
    getSlotForFunc(name, binding);
    return true;
}

// Binds a method object in every class that answers to the class name, and returns true if at
// least one slot was filled. The record keeps the pointer it is given, so the method object must
// live as long as scripts can call it.
bool ClScript::getSlotForMethod(const char* className, const char* methodName, ClNativeMethodInterface* method)
{
    if (!ClScript::smMachine.mImage.base() || !method)
    {
        return false;
    }
    const uint32_t classHash = QzMakeSymbol(className);
    const uint32_t methodHash = QzMakeSymbol(methodName);
    const QzBE<uint32_t>* classes = reinterpret_cast<const QzBE<uint32_t>*>(ClScript::smMachine.mpVTables + 1);
    ClScriptBinding binding;
    binding.mKind = ClScriptBinding::KIND_METHOD;
    binding.mpMethod = method;
    // Declared outside both loops, so all matching classes share one record.
    ClScriptBinding* record = nullptr;
    bool bound = false;
    for (uint32_t c = 0; c < ClScript::smMachine.mpVTables->mCount.get(); ++c)
    {
        ClVTable* vt = reinterpret_cast<ClVTable*>(QzScriptAt(classes[c].get(), sizeof(ClVTable)));
        // A class matches by either of its two names, and the search goes on after a hit because
        // several classes can match.
        if (!vt || (vt->mName.get() != classHash && vt->mSecondName.get() != classHash))
        {
            continue;
        }
        uint8_t* table = QzScriptAt(vt->mpMethodTable.get(), sizeof(ClMethodTable));
        // A table that cannot be reached counts as empty, so the loop over its entries does not
        // run.
        const uint32_t count = table ? reinterpret_cast<ClMethodTable*>(table)->mCount.get() : 0;
        // The count is read afresh from the image at each registration, so the entries are
        // measured again before any of them is touched.
        if (!QzScriptArrayAt(vt->mpMethodTable.get() + 8, count, sizeof(ClScriptNativeEntry)))
        {
            continue;
        }
        ClScriptNativeEntry* entries = reinterpret_cast<ClScriptNativeEntry*>(table + sizeof(ClMethodTable));
        for (uint32_t m = 0; m < count; ++m)
        {
            if (entries[m].mName.get() != methodHash)
            {
                continue;
            }
            if (entries[m].mSlot.get() != ClScriptNativeEntry::scUnbound)
            {
                ClDevConsole::printf("{yWARNING}: Reregistration of the method \"%s::%s\".\n",
                                     className ? className : "", methodName ? methodName : "");
            }
            else
            {
                // As in getSlotForFunc, the call comes before the || so that it runs for every
                // matching slot.
                bound = bindSlot(entries[m].mSlot, record, binding, methodName) || bound;
            }
        }
    }
    return bound;
}
