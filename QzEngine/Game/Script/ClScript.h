#pragma once
#include <cstdint>

#include "QzMath/ClSymbol.h"

class ClAttributeObj;
class ClNativeMethodInterface;
class ClScriptLink;
class ClScriptObj;
class InMemoryAllocator;
struct ClEventHandler;
struct ClObjHeader;
struct ClScriptHeader;
struct ClScriptStatics;
struct ClStringTableHeader;
struct ClVTable;
struct ClVector3d;
struct ClVector3dPacked;

// The script machine: the one loaded script image, its interpreter, the
// binding of natives and methods, and the events of script objects.
//
// The image stays big-endian in its buffer and is used in place. Registers,
// references saved in script memory and binding slots hold console addresses.
// Nothing a script does can reach outside the image: a step that would ends
// the script thread with a log line, and the game goes on.
class ClScript
{
public:
    enum eRegister
    {
        REG_BASE = 0,
        REG_THIS = 1,
        REG_FRAME = 2,
        REG_TOP = 3,
    };

    using NativeFunc = void (*)();
    using LatentFunc = void (*)(ClScriptObj*);
    using NativeAllocator = ClScriptObj* (*)(ClObjHeader*);
    using ObjectFactoryCB = ClScriptObj* (*)(SYMBOL type);
    using ObjectRepositoryCB = void (*)(ClAttributeObj*);

    static void initialize();
    // Forgets the current image, the pending event and the debugger state.
    static void reset();
    // Host: at most `steps` more instructions run before the script thread stops
    // with a log line, so a harness cannot hang on a script that loops; 0 lifts
    // the bound (the default, and after reset).
    static void hostSetStepBound(uint32_t steps);

    // Loads an image in place from a buffer of bufferSize bytes: checks it,
    // relocates it and makes it the current image. The buffer must stay
    // writable and resident, and lie in console memory.
    static bool loadData(ClScriptHeader* image, unsigned int bufferSize);
    // The relocation pass of loadData, over an image already checked.
    static bool setupPointers();
    static bool isLoaded();
    static ClScriptHeader* getHeader();

    // Null without a string table or for an absent id.
    static const char* getStringFromId(SYMBOL id);
    // Null for 0 and for a reference outside the image.
    static void* refToPtr(int ref);
    // The object header a reference names; null for 0 and outside the image.
    static ClObjHeader* refToHeader(int ref);
    // The reference of a pointer into script memory; 0 for null.
    static int ptrToRef(const void* p);

    // Binding by name; each returns true (also with no image loaded).
    static bool regNativeFunc(const char* name, NativeFunc function);
    static bool regLatentFunc(const char* name, LatentFunc function);
    static bool regNativeAllocator(const char* name, NativeAllocator allocator);
    static bool getSlotForMethod(const char* className, const char* methodName, ClNativeMethodInterface* method);

    // Interpreter.
    static void execute(unsigned char* codeBase, unsigned int offset);
    static void pushFrame();
    static void popFrame(int argumentWords, int resultWords);
    static bool resumeEvent(ClObjHeader* header);
    static uint32_t getRegister(eRegister r);
    static void setRegister(eRegister r, uint32_t value);
    static unsigned char* getCodeSegment();
    static int getCurrentLine();

    // Calls made by the interpreter; each answers the number of words pushed.
    static int callNativeFunc(NativeFunc function, int argumentWords);
    static int callNativeMethod(ClNativeMethodInterface* method, int argumentWords);
    static int callLatentFunc(LatentFunc function, ClObjHeader* current, int argumentWords);
    static int callLatentMethod(ClNativeMethodInterface* method, ClObjHeader* current, int argumentWords);
    static int callNativeAllocator(NativeAllocator allocator, int argumentWords);
    // From inside a latent function that can arrange no resume: its caller
    // stops waiting and runs on past the call.
    static void runLatentCallerOn();

    // Arguments of the running native, in the order pushed. Reading past the
    // last one gives zeros.
    static void getParam(int& value);
    static void getParam(unsigned int& value);
    static void getParam(SYMBOL& value);
    static void getParam(float& value);
    static void getParam(bool& value);
    static void getParam(const char*& value);
    static void getParam(ClVector3dPacked& value);
    static void getParam(ClVector3d& value);
    static void getParam(ClObjHeader*& value);
    static void getParam(ClScriptObj*& value);
    // A pointer to a script variable (its four bytes are big-endian).
    static void getParamByReference(int*& value);
    static void getParamByReference(ClScriptLink& link);
    static int getParamsLeft();

    // Results of natives and arguments of events.
    static void returnValue(int value);
    static void returnValue(float value);
    static void returnValue(bool value);
    static void returnValue(const ClVector3dPacked& value);
    static void returnValue(const ClVector3d& value);
    static void returnValue(ClObjHeader* header);
    static void returnValue(ClScriptObj* object);
    static void pushParam(int value);
    static void pushParam(float value);
    static void pushParam(bool value);
    static void pushParam(const ClObjHeader* header);

    // Objects and events.
    static void setObjectFactoryCB(ObjectFactoryCB factory);
    static void setObjectRepositoryCB(ObjectRepositoryCB repository);
    static bool postRegInit(bool popTempHeapOnly);
    static void initializeObject(ClObjHeader* header, ClScriptObj* object);
    static bool beginEvent(ClObjHeader* header, const char* name);
    static bool handleEvent();
    static bool handleEvent(ClObjHeader* header, const char* name);
    static bool handleEvent(ClObjHeader* header, const char* name, int count, ...);
    static void broadcastEvent(const char* name);
    static ClEventHandler* getEventHandler(ClObjHeader* header, unsigned int state, unsigned int hash);
    // The native object bound to a header, null for none.
    static ClScriptObj* getNativeObject(const ClObjHeader* header);
    static const char* getObjectName(const ClObjHeader* header);

    // Instances of the image, in table order.
    static unsigned int getInstanceCount();
    static ClObjHeader* getInstance(unsigned int index);

    static bool saveState(InMemoryAllocator* allocator);
    static bool restoreState();
    static bool clearSavedState();

    // The machine's state, shared by the machine's own files (ClScriptMachine.h
    // gives its layout); nothing else reaches into it.
    static ClScriptStatics smMachine;
};
