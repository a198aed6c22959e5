#pragma once

// Reads a whole file through the file layer's synchronous files. With a
// maximum of 0 or more, into *buffer, which holds that many bytes; with a
// negative maximum, into a buffer of the file's size taken from the heap
// (4096-byte aligned) and handed back in *buffer. The size read, or -1 when the
// file cannot be opened, is empty, is larger than the maximum, cannot be read,
// or finds no memory. The file is closed on every path. With `log`, each step
// is written to the log ("Loading name (12K)... Done").
int QzLoadFile(const char* name, char** buffer, int maxSize, bool log = false);
