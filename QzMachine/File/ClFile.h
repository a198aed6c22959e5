#pragma once
#include <cstdint>

// Disc files, all named relative to one root folder. Whole files are loaded in
// the background by a load thread while the caller polls the status and keeps
// the machine ticking; small files are opened and read synchronously through a
// 16 KB buffer; streams keep a ring of buffers filled ahead of their consumer
// (ClFileStream.cpp, ClStreamNode). Handles are 1 to 10; 0 is no handle.
//
// Threads: every call below is made on the main thread; the file layer's own
// threads are the load thread (one queued load at a time) and one reader per
// stream node, which call nothing here. setRoot runs before initialize; the
// root is read by the other threads only through the paths built from it when
// a load is queued or a stream opened.
class ClFile
{
public:
    // What getStatus answers for a load or an open file.
    enum eLoadStatus : int
    {
        eStatusReadError = 1,  // the disc gave another length than asked
        eStatusQueued = 2,     // queued, and while the load thread works on it
        eStatusInProgress = 3, // never given; waiting callers treat it as queued
        eStatusDone = 4,
        eStatusNotFound = 6,       // not found, or the file could not be opened
        eStatusBufferTooSmall = 7, // longer than the maximum size, partial loads not allowed
        eStatusShortRead = 8,      // a synchronous read delivered fewer bytes than asked
    };

    // What getStreamStatus answers.
    enum eStreamStatus : int
    {
        eStreamUnknown = 1,  // no node holds the id
        eStreamNotFound = 6, // the file was not found or could not be opened
        eStreamFinished = 8, // the end was reached without looping, or the stream was closed
        eStreamOpened = 14,  // the reader has not started yet
        eStreamStreaming = 15,
        eStreamIdle = 16, // the node has never been opened
    };

    static constexpr int scFileNodeCount = 10;
    static constexpr int scSyncNodeCount = 2;
    static constexpr int scStreamNodeCount = 6;

    static const bool smUsingDisc;
    static const bool smDiscIsDVD;

    static void setRoot(const char* root);
    static const char* getRoot();
    static bool initialize();
    static void resetHardware() {}
    static void devInitialize();
    static void reset();
    static void tick();
    static void enableLoadThrottle(bool) {}
    static void setLoadThrottle(float throttle);

    static int load(const char* name, int maxSize, void* buffer, bool allowPartial, int& handle);
    static int reload(int handle, int maxSize, void* buffer, int offset, bool allowPartial);
    static int getStatus(int handle);
    // Waits while the load of `handle` is queued, running the load tick, and
    // gives its final status (eStatusReadError for no handle).
    static int waitForLoad(int handle);
    // The tick a wait keeps running: the engine registers its I/O tick
    // (controllers, sound, the disc's progress); with none the wait yields.
    static void setLoadTick(void (*tick)());
    static int getSize(int handle);
    static const char* getQueueLoadFilename();
    static void getQueueLoadProgress(int& transferred, int& size);

    static bool exists(const char* name);
    static int open(const char* name);
    static bool read(int handle, void* buffer, int size);
    static bool unread(int handle, unsigned char byte);
    static bool close(int& handle);

    static int openStream(const char* name);
    static int getStreamStatus(int id);
    static int getStreamBufferCount(int id);
    static int beginGetStream(int id);
    static void* getStream(int id, int offset, int size);
    static void* getStream(int id, int offset, int size, void* destination);
    static void endGetStream(int id);
    static void setStreamLoop(int id, int offset);
    static void closeStream(int id);

    // Host: stops the load thread and the stream readers and waits for them, so
    // that a test can start the file layer again or the program can end cleanly.
    static void hostShutdown();
    // Host: loads settle in the call that queues them (the load thread still
    // reads them), and a stream's reads in the call that wakes its reader
    // (openStream, endGetStream: the ring is as full as the file allows when
    // it returns), so the game never sees a read half done and runs repeat
    // however fast the disc is. Off unless set; headless console time sets it.
    static void hostSetLoadsSettle(bool settle);
};

// Turns every '\' of a path into '/'.
void QzConvertSlashes(char* path);
