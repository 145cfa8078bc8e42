#include "res/resources.h"

const VersionRecord kVersionRecord{
    {1, 0, 0, 0},
    {1, 0, 0, 0},
    "1, 0, 0, 0",
    "1, 0, 0, 0",
    "040904b0",  // U.S. English, Unicode code page
    "The Quolt developers",
    "Quolt name-service lookup",
    "Quolt",
    "Copyright (C) 2026 The Quolt developers",
    "quolt",
    "Quolt",
};
