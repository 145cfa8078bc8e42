// Asking the compositor to give a window the keyboard, with an
// xdg-activation token: the launcher's for the first window, else one made
// from the last input, which the compositor weighs.
#include "app/ui/display/wayland/wayland_driver.h"

namespace ui::display {

const xdg_activation_token_v1_listener WaylandDriver::kToken = {&WaylandDriver::TokenDone};

void WaylandDriver::Activate(TopWindow& w) {
    if (m_globals.activation == nullptr || w.surface == nullptr) return;
    if (!m_startToken.empty()) {
        xdg_activation_v1_activate(m_globals.activation, m_startToken.c_str(), w.surface);
        m_startToken.clear();
        return;
    }
    if (w.token != nullptr) return;  // one on its way
    w.token = xdg_activation_v1_get_activation_token(m_globals.activation);
    xdg_activation_token_v1_add_listener(w.token, &kToken, this);
    if (m_input != nullptr && m_globals.seat != nullptr && m_input->LastSerial() != 0)
        xdg_activation_token_v1_set_serial(w.token, m_input->LastSerial(), m_globals.seat);
    if (m_input != nullptr)
        if (wl_surface* focused = m_input->KeyboardSurface()) xdg_activation_token_v1_set_surface(w.token, focused);
    xdg_activation_token_v1_set_app_id(w.token, QUOLT_APP_ID);
    xdg_activation_token_v1_commit(w.token);
}

void WaylandDriver::TokenDone(void* data, xdg_activation_token_v1* token, const char* text) {
    auto* d = static_cast<WaylandDriver*>(data);
    for (auto& [id, w] : d->m_windows) {
        if (w.token != token) continue;
        if (w.shown) xdg_activation_v1_activate(d->m_globals.activation, text, w.surface);
        break;
    }
    for (auto& [id, w] : d->m_windows)
        if (w.token == token) w.token = nullptr;
    xdg_activation_token_v1_destroy(token);
}

// The compositor's "activated" is the keyboard and the front: a window it
// has activated needs no asking, and asking would undo a minimise that the
// compositor has yet to carry out.
void WaylandDriver::Raise(std::uintptr_t id) {
    TopWindow* w = Find(id);
    if (m_lost || w == nullptr || !w->shown || w->isPopup || w->info.iconic || w->activated) return;
    Activate(*w);
}

}  // namespace ui::display
