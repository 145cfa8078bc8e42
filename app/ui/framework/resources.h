// The executable's resources as the program hands them to the framework:
// dialog templates, icons and the version record.
#pragma once

#include <span>

#include "app/ui/user/dialog_template.h"
#include "app/ui/user/window.h"

namespace afx {

struct IconEntry {
    int id;
    const ui::display::IconResource* icon;
};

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

struct ResourceTable {
    std::span<const ui::DialogTemplate* const> dialogs;
    std::span<const IconEntry> icons;
    const VersionRecord* version;
};

void AfxSetResources(const ResourceTable* table);
const ui::DialogTemplate* AfxFindDialog(int id);
ui::HICON AfxFindIcon(int id);

}  // namespace afx
