// The executable's resources as the program hands them to the framework:
// dialog templates and icons.
#pragma once

#include <span>

#include "app/ui/user/dialog_template.h"
#include "app/ui/user/window.h"

namespace afx {

struct IconEntry {
    int id;
    const ui::display::IconResource* icon;
};

struct ResourceTable {
    std::span<const ui::DialogTemplate* const> dialogs;
    std::span<const IconEntry> icons;
};

void AfxSetResources(const ResourceTable* table);
const ui::DialogTemplate* AfxFindDialog(int id);
ui::HICON AfxFindIcon(int id);

}  // namespace afx
