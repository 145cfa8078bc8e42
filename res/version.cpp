#include "res/resources.h"

// The parts of the project's version, from the build (res/CMakeLists.txt).
#define QUOLT_TEXT(x) #x
#define QUOLT_PARTS_TEXT(a, b, c, d) QUOLT_TEXT(a) ", " QUOLT_TEXT(b) ", " QUOLT_TEXT(c) ", " QUOLT_TEXT(d)
#define QUOLT_VERSION_TEXT \
    QUOLT_PARTS_TEXT(QUOLT_VERSION_MAJOR, QUOLT_VERSION_MINOR, QUOLT_VERSION_PATCH, QUOLT_VERSION_TWEAK)

const VersionRecord kVersionRecord{
    {QUOLT_VERSION_MAJOR, QUOLT_VERSION_MINOR, QUOLT_VERSION_PATCH, QUOLT_VERSION_TWEAK},
    {QUOLT_VERSION_MAJOR, QUOLT_VERSION_MINOR, QUOLT_VERSION_PATCH, QUOLT_VERSION_TWEAK},
    QUOLT_VERSION_TEXT,
    QUOLT_VERSION_TEXT,
    "040904b0",  // U.S. English, Unicode code page
    "The Quolt developers",
    "Quolt name-service lookup",
    "Quolt",
    "Copyright (C) 2026 The Quolt developers",
    "quolt",
    "Quolt",
};
