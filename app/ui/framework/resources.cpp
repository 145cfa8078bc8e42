#include "app/ui/framework/resources.h"

namespace afx {

namespace {
const ResourceTable* g_resources = nullptr;
}

void AfxSetResources(const ResourceTable* table) { g_resources = table; }

const ui::DialogTemplate* AfxFindDialog(int id) {
    if (g_resources == nullptr) return nullptr;
    for (const auto* d : g_resources->dialogs)
        if (d->resourceId == id) return d;
    return nullptr;
}

ui::HICON AfxFindIcon(int id) {
    if (g_resources == nullptr) return nullptr;
    for (const auto& e : g_resources->icons)
        if (e.id == id) return e.icon;
    return nullptr;
}


}  // namespace afx
