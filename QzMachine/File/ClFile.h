#pragma once
#include <cstdint>

// Disc files, all named relative to one root folder. Whole files are loaded in
// the background by a load thread while the caller polls the status and keeps
// the machine ticking; small files are opened and read synchronously through a
// 16 KB buffer; streams keep a ring of buffers filled ahead of their consumer.
// Handles are 1 to 10; 0 is no handle.
class ClFile
{
public:
    // Load statuses.
    static constexpr int scStatusReadError = 1;
    static constexpr int scStatusQueued = 2;
    static constexpr int scStatusInProgress = 3;
    static constexpr int scStatusDone = 4;
    static constexpr int scStatusNotFound = 6;
    static constexpr int scStatusBufferTooSmall = 7;
    static constexpr int scStatusShortRead = 8;

    // Stream statuses.
    static constexpr int scStreamUnknown = 1;
    static constexpr int scStreamNotFound = 6;
    static constexpr int scStreamFinished = 8;
    static constexpr int scStreamOpened = 14;
    static constexpr int scStreamStreaming = 15;
    static constexpr int scStreamIdle = 16;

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
};

// Turns every '\' of a path into '/'.
void QzConvertSlashes(char* path);
