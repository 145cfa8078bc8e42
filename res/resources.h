// The executable's resources: dialog templates 102 and 131, icon 128 and the
// version record.
#pragma once

#include "app/ui/framework/resources.h"

// The executable's version: numbers, language block and name strings.
struct VersionRecord {
    unsigned fileVersion[4];
    unsigned productVersion[4];
    const char* fileVersionText;     // "1, 0, 0, 0"
    const char* productVersionText;
    const char* block;               // language and code page, "040904b0"
    const char* companyName;
    const char* fileDescription;
    const char* internalName;
    const char* legalCopyright;
    const char* originalFilename;
    const char* productName;
};


extern const ui::DialogTemplate kLookupDialogTemplate;
extern const ui::DialogTemplate kQueryingDialogTemplate;
extern const ui::display::IconResource kMainFrameIcon;
extern const VersionRecord kVersionRecord;
extern const afx::ResourceTable kResources;
