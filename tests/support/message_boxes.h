// The message boxes on screen, found as a user sees them: a top-level window
// built from no template, holding an OK button and a text, maybe an icon.
#pragma once

#include <string>
#include <vector>

#include "app/ui/user/dialog.h"

namespace testing_support {

struct Box {
    ui::HWND window;
    std::string text;
    std::string caption;
    ui::display::IconMark icon;
};

// Bottom first.
inline std::vector<Box> ShownBoxes() {
    std::vector<Box> out;
    for (ui::HWND w : ui::EnumTopLevelWindows()) {
        if (!ui::IsWindowVisible(w) || ui::DialogTemplateId(w) != 0) continue;
        bool ok = false, hasText = false;
        Box box{w, "", ui::WindowText(w), ui::display::IconMark::NoMark};
        for (ui::HWND c : ui::GetChildren(w)) {
            const std::string kind = ui::GetClassName(c);
            if (kind == "Button" && ui::WindowText(c) == "OK") ok = true;
            if (kind != "Static") continue;
            if ((ui::GetWindowLongPtr(c, ui::GWL_STYLE) & ui::SS_TYPEMASK) == ui::SS_ICON) {
                const auto* mark = reinterpret_cast<ui::HICON>(ui::SendMessage(c, ui::STM_GETICON, 0, 0));
                if (mark != nullptr) box.icon = mark->mark;
            } else {
                box.text = ui::WindowText(c);
                hasText = true;
            }
        }
        if (ok && hasText) out.push_back(box);
    }
    return out;
}

}  // namespace testing_support
