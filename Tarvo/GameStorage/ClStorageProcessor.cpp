/*
 * Keeps the queue of storage flows and gives them their shared tools. addProcessor() appends a
 * flow, getCurrentProcessor() shows the one at the head, and handleStorageResult() passes a
 * finished request to the queued flow whose mRequestId matches, which can then use issued() to
 * wait for its next one. removeProcessor() resets a flow and frees its place. The dialog helpers
 * change the HUD under ClHudLock, while the pause state and the file-list allocator sit in
 * sLoadGameManagementData, shared by the flows.
 */
#include "Tarvo/GameStorage/ClStorageProcessor.h"

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/MachineStorage/InStorageArea.h"
#include "QzMachine/MachineStorage/InStorageManager.h"
#include "QzMachine/Memory/ClMemoryPool.h"
#include "QzMachine/Memory/InMemoryAllocator.h"
#include "Tarvo/GameUI2/Widgets/ClStorageActivityMessageWidget.h"

namespace QzLoadGameManagement
{
const ClHashedString scStorageMessage("storage_message");
const ClHashedString scStorageConfirmation("storage_confirmation");
const ClHashedString scStorageActivityDialog("storage_activity_dialog");
const ClHashedString scStorageActivityMessage("storage_activity_message");
const ClHashedString scLoadGameScreen("loadgame");
const ClHashedString scNameSaveSlot("namesaveslot");

Data sLoadGameManagementData = {};

namespace
{
constexpr int scProcessorCount = 8;
constexpr unsigned int scPlayer1 = 1;
constexpr int scFocusPriority = 2;
constexpr int scPausedCategories[] = {90, 99};

// The frames are stored in the array; the pool hands them out and the list keeps those in use in
// order of arrival. A frame belongs to one or the other, which is why removeProcessor() unlinks it
// before giving it back.
struct ClProcessorQueue
{
    ClProcessorQueue() { mPool.initialize(maFrames, scProcessorCount); }

    ClProcessorFrame maFrames[scProcessorCount];
    ClMemoryPool<ClProcessorFrame> mPool;
    ClLinkedList mList;
};

ClProcessorQueue& queue()
{
    static ClProcessorQueue sQueue;
    return sQueue;
}

ClProcessorFrame* findFrame(const detail::ClStorageProcessor* processor)
{
    for (ClListElement* element = queue().mList.getFirstElement(); element; element = element->mpNext)
    {
        ClProcessorFrame* frame = static_cast<ClProcessorFrame*>(element);
        if (frame->mpProcessor == processor)
        {
            return frame;
        }
    }
    return nullptr;
}

// An index outside the table gives entry 0 instead of reading past the end. The activity table has
// 6 entries, so 5 gives "XA_18", while 6 and -1 both give "XA_02".
template <unsigned int N> const char* lookUp(const char* const (&table)[N], int index)
{
    return table[index >= 0 && index < int(N) ? index : 0];
}

const char* const scaActivityMessages[] = {"XA_02", "XA_02", "XA_06", "XA_10", "XA_14", "XA_18"};
const char* const scaEventMessages[] = {"XV_01", "XV_02", "XV_03", "XV_04", "XV_05",
                                        "XV_06", "XV_07", "XV_08", "XV_09"};
// Callers pass plain positions in this table, so entries must not be moved: 9 is "NAND_03" and 15
// is "XE_27".
const char* const scaErrorMessages[] = {"XE_03", "XE_03", "XE_03",   "XE_03", "XE_03", "XE_11", "XE_53",
                                        "XE_14", "XE_17", "NAND_03", "XE_21", "XE_54", "XE_21", "XE_26",
                                        "XE_48", "XE_27", "XE_03",   "XE_26", "XE_49", "XE_49", "XE_49",
                                        "XE_03", "XE_52", "XE_40",   "XE_26"};
const char* const scaConfirmAccept[] = {"XC_02", "XC_02", "XC_06", "XC_14", "XC_10", "XC_13", "XC_13"};
const char* const scaConfirmBack[] = {"XB_02", "XB_06", "XB_10", "XB_15", "XB_06", "XB_13", "XB_06"};
} // namespace

const char* getActivityMessageStringID(int message)
{
    return lookUp(scaActivityMessages, message);
}

const char* getStorageEventMessageStringID(int message)
{
    return lookUp(scaEventMessages, message);
}

const char* getErrorMessageStringID(int message)
{
    return lookUp(scaErrorMessages, message);
}

const char* getConfirmOptionAcceptStringID(eConfirmOptions options)
{
    return lookUp(scaConfirmAccept, options);
}

const char* getConfirmOptionBackStringID(eConfirmOptions options)
{
    return lookUp(scaConfirmBack, options);
}

// An empty queue gives a shared empty frame rather than null, so the caller can read mpProcessor
// without a check; isIdle() relies on this.
const ClProcessorFrame& getCurrentProcessor()
{
    static const ClProcessorFrame sEmpty;
    const ClListElement* first = queue().mList.getFirstElement();
    return first ? *static_cast<const ClProcessorFrame*>(first) : sEmpty;
}

bool isIdle()
{
    return getCurrentProcessor().mpProcessor == nullptr;
}

void handleStorageResult(const QzStorage::ClResult& result)
{
    // Results also arrive from the I/O ticks of a load, while the loading
    // console draws the storage screens: what a processor then edits (the
    // slot list, the save name, the dialogs) changes under the HUD lock.
    const ClHudLock hold;
    // The save file hears of every result first, whether or not a flow is waiting for it, so a
    // handler that goes on to read the header finds it already informed.
    ClSaveFile::instance().onStorageResult(result);
    for (ClListElement* element = queue().mList.getFirstElement(); element; element = element->mpNext)
    {
        detail::ClStorageProcessor* processor = static_cast<ClProcessorFrame*>(element)->mpProcessor;
        if (!processor)
        {
            break;
        }
        if (processor->mRequestId != QzStorage::NO_REQUEST && processor->mRequestId == result.mRequest)
        {
            // Cleared before the handler runs, because the handler may issue the next request and
            // store its id here; clearing afterwards would lose that id and the flow would wait
            // for ever.
            processor->mRequestId = QzStorage::NO_REQUEST;
            if (result.mError != QzStorage::ERR_NONE)
            {
                processor->onStorageError(result);
            }
            else
            {
                processor->onStorageResult(result);
            }
            // The handler may have removed its flow from the queue, so the list must not be walked
            // further from this element.
            return;
        }
    }
}

void pauseGamePlay()
{
    // mFreezeID doubles as the paused flag. A second call must stop here, or it would record the
    // pointer as off, which the first call made it, and unpausing would not bring it back.
    if (isGamePlayPaused())
    {
        return;
    }
    QzHudManagement::unlockUI();
    sLoadGameManagementData.mFreezeID = ClClock::addFreezeRequest();
    for (int category : scPausedCategories)
    {
        ClAudio::pauseCategory(category);
    }
    uint32_t& flags = sLoadGameManagementData.mFlags;
    // Both bits are cleared first, so nothing remains from an earlier pause, and set again before
    // the pointer is disabled below.
    flags &= ~(Data::scFlagPointerWasOn | Data::scFlagCursorWasHidden);
    flags |= QzHudManagement::isScreenPointerEnabled() ? Data::scFlagPointerWasOn : 0u;
    flags |= QzHudManagement::isCursorHidden() ? Data::scFlagCursorWasHidden : 0u;
    QzHudManagement::disableScreenPointer();
}

void unpauseGamePlay()
{
    if (!isGamePlayPaused())
    {
        return;
    }
    const uint32_t flags = sLoadGameManagementData.mFlags;
    if (flags & Data::scFlagPointerWasOn)
    {
        // A pointer that was on with its cursor hidden comes back through
        // enableScreenPointer(false); one that was off is left alone.
        QzHudManagement::enableScreenPointer((flags & Data::scFlagCursorWasHidden) == 0);
    }
    ClClock::removeFreezeRequest(sLoadGameManagementData.mFreezeID);
    sLoadGameManagementData.mFreezeID = ClClock::NO_REQUEST;
    for (int category : scPausedCategories)
    {
        ClAudio::resumeCategory(category);
    }
}

bool isGamePlayPaused()
{
    return sLoadGameManagementData.mFreezeID != ClClock::NO_REQUEST;
}

void setFileListAllocator(InMemoryAllocator* allocator, int alignment)
{
    sLoadGameManagementData.mpFileListAllocator = allocator;
    sLoadGameManagementData.mFileListAlignment = alignment;
}

void unsetDeviceSwitched()
{
}
} // namespace QzLoadGameManagement

namespace QzLoadGameManagement::detail
{
bool addProcessor(ClStorageProcessor* processor)
{
    ClProcessorFrame* frame = processor ? queue().mPool.take() : nullptr;
    if (!frame)
    {
        if (processor)
        {
            ClDevConsole::printf("{cStorage} %s not queued: %d storage flows are waiting\n",
                                 processor->getProcessorType(), scProcessorCount);
        }
        return false;
    }
    *frame = ClProcessorFrame();
    frame->mpProcessor = processor;
    queue().mList.addAtTail(frame);
    return true;
}

void removeProcessor(ClStorageProcessor* processor)
{
    ClProcessorFrame* frame = processor ? findFrame(processor) : nullptr;
    if (!frame)
    {
        return;
    }
    // Runs the flow's own override while it is still queued. The frame is unlinked next and goes
    // back to the pool last, so no free place stays in the list.
    processor->reset();
    processor->mStarted = false;
    queue().mList.removeElement(frame);
    frame->mpProcessor = nullptr;
    queue().mPool.give(frame);
}

bool isQueued(const ClStorageProcessor* processor)
{
    return processor && findFrame(processor);
}

void* allocateFilenameBuffer(int count)
{
    InMemoryAllocator* allocator = sLoadGameManagementData.mpFileListAllocator;
    // Accepts 1 to 1024 names. At 64 bytes each the largest request is 65536 bytes; a count of 0,
    // as for an empty device without spare names, gives null.
    if (!allocator || count <= 0 || count > 1024)
    {
        return nullptr;
    }
    const int alignment = sLoadGameManagementData.mFileListAlignment;
    return allocator->allocate(unsigned(count) * QzStorage::ClFilename::scSize,
                               alignment > 0 ? unsigned(alignment) : 4u);
}

void freeFilenameBuffer()
{
    if (InMemoryAllocator* allocator = sLoadGameManagementData.mpFileListAllocator)
    {
        // Resets the allocator as a whole, not a single block, so a pointer from
        // allocateFilenameBuffer() must not be used after this.
        allocator->reset();
    }
}

void ClStorageProcessor::reset()
{
    hideMessageBox(scStorageMessage);
    hideMessageBox(scStorageConfirmation);
    hideMessageBox(scStorageActivityDialog);
    hideActivityMessage(false);
    mStarted = false;
}

void ClStorageProcessor::showDialog(const char* name)
{
    const ClHudLock hold;
    const ClHashedString element(name);
    QzHudManagement::activateElementSubtree(element, QzHudManagement::PRIORITY_STORAGE);
    QzHudManagement::pushFocusRequest(element, scPlayer1, scFocusPriority);
    QzHudManagement::unlockUI();
}

void ClStorageProcessor::showMessageBox(const ClHashedString& element, const char* id)
{
    // The storage dialogs stay up through loads, ticked and drawn by the
    // loading console's thread.
    const ClHudLock hold;
    InHudElement* box = QzHudManagement::getUntypedNamedElement(element);
    if (!box || !id || !*id)
    {
        return;
    }
    if (ClTextWidget* text = ClTextWidget::findInstance(box->getChild()))
    {
        text->setString(QzMakeSymbol(id));
    }
    QzHudManagement::activateElementSubtree(element, QzHudManagement::PRIORITY_STORAGE);
    QzHudManagement::pushFocusRequest(element, scFocusPriority);
    QzHudManagement::unlockUI();
}

void ClStorageProcessor::hideMessageBox(const ClHashedString& element)
{
    const ClHudLock hold;
    QzHudManagement::removeFocusRequest(element);
    QzHudManagement::deactivateElementSubtree(element);
}

void ClStorageProcessor::showMessage(const char* id)
{
    showMessageBox(scStorageMessage, id);
}

void ClStorageProcessor::showConfirmation(const char* id, eConfirmOptions options)
{
    const ClHudLock hold;
    // The box is walked by position: its first child is the message, the next sibling the accept
    // text, the one after it the back text. The layout must keep that order.
    InHudElement* box = QzHudManagement::getUntypedNamedElement(scStorageConfirmation);
    InHudElement* message = box ? box->getChild() : nullptr;
    ClTextWidget* accept = message ? ClTextWidget::findInstance(message->getSibling()) : nullptr;
    ClTextWidget* back = accept ? ClTextWidget::findInstance(accept->getSibling()) : nullptr;
    // The widgets are checked before a text is set, so the dialog is not shown with only some of
    // its texts replaced.
    if (!ClTextWidget::findInstance(message) || !back)
    {
        return;
    }
    accept->setString(QzMakeSymbol(getConfirmOptionAcceptStringID(options)));
    back->setString(QzMakeSymbol(getConfirmOptionBackStringID(options)));
    showMessageBox(scStorageConfirmation, id);
}

void ClStorageProcessor::hideActivityDialog()
{
    hideMessageBox(scStorageActivityDialog);
}

void ClStorageProcessor::showActivityMessage(const char* id, bool first, bool second, const ClColor& color)
{
    const ClHudLock hold;
    if (auto* widget = QzHudManagement::getNamedElement<ClStorageActivityMessageWidget>(scStorageActivityMessage))
    {
        widget->setMessage(id, false, first, second, color);
    }
}

void ClStorageProcessor::hideActivityMessage(bool immediately)
{
    const ClHudLock hold;
    if (auto* widget = QzHudManagement::getNamedElement<ClStorageActivityMessageWidget>(scStorageActivityMessage))
    {
        widget->removeMessage(immediately);
    }
}

InStorageArea* ClStorageProcessor::requestDevice()
{
    ClSaveSlot& slot = ClSaveSlot::instance();
    // The handle is kept in the save slot so that later steps, such as readHeader(), reach the
    // same area through retrieveDevice() without asking for it again.
    slot.mStorageAreaHandle = InStorageManager::instance()->requestStorageArea(getPlayerProfile(), false, 1024);
    return retrieveDevice();
}

InStorageArea* ClStorageProcessor::retrieveDevice()
{
    return InStorageManager::instance()->retrieveStorageArea(ClSaveSlot::instance().mStorageAreaHandle);
}

void ClStorageProcessor::resetStorageArea()
{
    InStorageManager::instance()->resetStorageArea(getPlayerProfile(), false);
}

// With NO_REQUEST there is no result to wait for, so the error handler is called right here,
// inside the call. Callers must therefore set their stage first and leave nothing to do after
// issued(), since the handler may already have ended the flow.
void ClStorageProcessor::issued(QzStorage::RequestId id)
{
    mRequestId = id;
    if (id == QzStorage::NO_REQUEST)
    {
        onStorageError({QzStorage::NO_REQUEST, QzStorage::ERR_DEVICE_UNKNOWN_ERROR});
    }
}
} // namespace QzLoadGameManagement::detail
