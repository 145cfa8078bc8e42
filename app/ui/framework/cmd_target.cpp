#include "app/ui/framework/message_map.h"

namespace afx {

const MessageMap CCmdTarget::messageMap{nullptr, nullptr, 0};

const MessageMap* CCmdTarget::GetMessageMap() const { return &messageMap; }

bool CCmdTarget::OnCmdMsg(UINT id, UINT code) {
    const MessageMapEntry* e = FindEntry(GetMessageMap(), ui::WM_COMMAND, code, id);
    if (e == nullptr) return false;
    CallEntry(this, *e, 0, 0);
    return true;
}

const MessageMapEntry* FindEntry(const MessageMap* map, UINT message, UINT code, UINT id) {
    for (; map != nullptr; map = map->base)
        for (std::size_t i = 0; i < map->count; ++i) {
            const MessageMapEntry& e = map->entries[i];
            if (e.message != message) continue;
            if (message == ui::WM_COMMAND && (e.id != id || e.code != code)) continue;
            return &e;
        }
    return nullptr;
}

LRESULT CallEntry(CCmdTarget* target, const MessageMapEntry& e, WPARAM wParam, LPARAM lParam) {
    return e.invoke(target, e.handler, wParam, lParam);
}

}  // namespace afx
