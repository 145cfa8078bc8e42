// What the process holds right now, read from /proc/self: a test of bounds
// counts threads and descriptors the way the kernel does.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <fstream>

namespace testing_support {

// Entries of a /proc/self directory, "." and ".." left out; -1 when it
// cannot be read.
inline int CountProcEntries(const char* dir) {
    DIR* d = opendir(dir);
    if (d == nullptr) return -1;
    int n = 0;
    while (const dirent* e = readdir(d))
        if (e->d_name[0] != '.') ++n;
    closedir(d);
    return n;
}

inline int ThreadsNow() { return CountProcEntries("/proc/self/task"); }

// The directory's own descriptor, open while it is read, is left out.
inline int DescriptorsNow() { return CountProcEntries("/proc/self/fd") - 1; }

// Resident memory in KiB; 0 when it cannot be read.
inline long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace testing_support
