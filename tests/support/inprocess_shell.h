// The shell's globals on the in-process compositor, for whole windows:
// xdg-shell toplevels, configured on their first commit; xdg-decoration,
// answering with the mode the test picks; a viewporter; fractional scales;
// xdg-activation. Each notes what the client asked of it, and the test
// sends what a compositor would.
#pragma once

#include <wayland-server.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "fractional-scale-v1-server-protocol.h"
#include "tests/support/inprocess_compositor.h"
#include "viewporter-server-protocol.h"
#include "xdg-activation-v1-server-protocol.h"
#include "xdg-decoration-unstable-v1-server-protocol.h"
#include "xdg-shell-server-protocol.h"

namespace ui::display::test {

struct Shell {
    // Which of the optional globals are offered.
    struct Offers {
        bool decorations = false;
        bool viewporter = false;
        bool fractionalScales = false;
        bool activation = false;
        int outputScale = 0;  // an output of 1920 by 1080 pixels at this scale; 0 for none
    };
    // One surface's roles and what was asked of them.
    struct Window {
        wl_resource* surface = nullptr;
        wl_resource* xdg = nullptr;
        wl_resource* toplevel = nullptr;
        wl_resource* decoration = nullptr;
        wl_resource* viewport = nullptr;
        wl_resource* fractional = nullptr;
        std::string title;
        bool configured = false;           // its first configure is sent
        std::uint32_t lastConfigure = 0, acked = 0;
        std::vector<std::uint32_t> modesAsked;  // set_mode's, in order; 0 for unset_mode
        int destWidth = -1, destHeight = -1;    // the viewport's destination; -1 unset
        int moves = 0;
    };
    struct TokenAsk {
        wl_resource* token = nullptr;
        std::uint32_t serial = 0;
        wl_resource* seat = nullptr;
        wl_resource* surface = nullptr;
        std::string appId;
        bool committed = false;
    };
    struct Activation {
        std::string token;
        wl_resource* surface;
    };

    Compositor& c;
    Offers offers;
    // What set_mode is answered with; none: the mode asked for.
    std::uint32_t decorationAnswer = 0;
    // The state a toplevel's first configure carries, and whether its first
    // commit has it sent at once (else the test sends it).
    bool activateOnMap = false;
    bool configureOnCommit = true;
    std::deque<Window> windows;  // by the order their first role was made; they stay put
    std::vector<TokenAsk> tokens;
    std::vector<Activation> activations;
    int tokensIssued = 0;

    Shell(Compositor& compositor, Offers o) : c(compositor), offers(o) {
        wl_global_create(c.display, &xdg_wm_base_interface, 5, this, BindWmBase);
        if (offers.decorations)
            wl_global_create(c.display, &zxdg_decoration_manager_v1_interface, 1, this, BindDecorations);
        if (offers.viewporter) wl_global_create(c.display, &wp_viewporter_interface, 1, this, BindViewporter);
        if (offers.fractionalScales)
            wl_global_create(c.display, &wp_fractional_scale_manager_v1_interface, 1, this, BindFractional);
        if (offers.activation) wl_global_create(c.display, &xdg_activation_v1_interface, 1, this, BindActivation);
        if (offers.outputScale > 0) wl_global_create(c.display, &wl_output_interface, 3, this, BindOutput);
        c.committed = [this](wl_resource* surface) { Committed(surface); };
    }
    // The client goes with its resources, which point here.
    ~Shell() {
        c.committed = nullptr;
        wl_display_destroy_clients(c.display);
    }
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    static Shell* Of(wl_resource* r) { return static_cast<Shell*>(wl_resource_get_user_data(r)); }
    static void Destroy(wl_client*, wl_resource* r) { wl_resource_destroy(r); }

    Window* ByRole(wl_resource* r) {
        for (Window& w : windows)
            if (w.xdg == r || w.toplevel == r || w.decoration == r) return &w;
        return nullptr;
    }
    Window* BySurface(wl_resource* surface) {
        for (Window& w : windows)
            if (w.surface == surface) return &w;
        return nullptr;
    }
    // Viewports and fractional scales are the surface's own, with or without a role.
    Window& Surface(wl_resource* surface) {
        if (Window* w = BySurface(surface)) return *w;
        windows.push_back({});
        windows.back().surface = surface;
        return windows.back();
    }
    // The toplevels, in the order made.
    std::vector<Window*> Toplevels() {
        std::vector<Window*> out;
        for (Window& w : windows)
            if (w.toplevel != nullptr) out.push_back(&w);
        return out;
    }
    // A role object is gone: nothing points at it any longer.
    static void RoleGone(wl_resource* r) {
        for (Window& w : Of(r)->windows)
            for (wl_resource** p : {&w.xdg, &w.toplevel, &w.decoration, &w.viewport, &w.fractional})
                if (*p == r) *p = nullptr;
    }

    // A toplevel's configure, with its decoration's first where it has one.
    void Configure(Window& w, bool activated) {
        wl_array states;
        wl_array_init(&states);
        if (activated)
            *static_cast<std::uint32_t*>(wl_array_add(&states, sizeof(std::uint32_t))) = XDG_TOPLEVEL_STATE_ACTIVATED;
        xdg_toplevel_send_configure(w.toplevel, 0, 0, &states);
        wl_array_release(&states);
        w.lastConfigure = ++c.serial;
        xdg_surface_send_configure(w.xdg, w.lastConfigure);
        w.configured = true;
    }
    // The compositor changes its mind on who draws the frame.
    void SetDecorationMode(Window& w, std::uint32_t mode, bool activated = false) {
        zxdg_toplevel_decoration_v1_send_configure(w.decoration, mode);
        Configure(w, activated);
    }
    void Committed(wl_resource* surface) {
        Window* w = BySurface(surface);
        if (w != nullptr && w->toplevel != nullptr && !w->configured && configureOnCommit) Configure(*w, activateOnMap);
    }
    void SendPreferredScale(Window& w, std::uint32_t scale120) {
        wp_fractional_scale_v1_send_preferred_scale(w.fractional, scale120);
    }

    // The output tells all of itself at once.
    static void BindOutput(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
        static const struct wl_output_interface kOutput = {Destroy};
        wl_resource* o = wl_resource_create(client, &wl_output_interface, version, id);
        wl_resource_set_implementation(o, &kOutput, data, nullptr);
        wl_output_send_geometry(o, 0, 0, 600, 340, WL_OUTPUT_SUBPIXEL_UNKNOWN, "Quolt", "Test",
                                WL_OUTPUT_TRANSFORM_NORMAL);
        wl_output_send_mode(o, WL_OUTPUT_MODE_CURRENT, 1920, 1080, 60000);
        wl_output_send_scale(o, static_cast<Shell*>(data)->offers.outputScale);
        wl_output_send_done(o);
    }

    // xdg-shell.
    static void BindWmBase(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
        static const struct xdg_wm_base_interface kWmBase = [] {
            struct xdg_wm_base_interface i {};
            i.destroy = Destroy;
            i.create_positioner = [](wl_client*, wl_resource*, std::uint32_t) {};
            i.get_xdg_surface = GetXdgSurface;
            i.pong = [](wl_client*, wl_resource*, std::uint32_t) {};
            return i;
        }();
        wl_resource_set_implementation(wl_resource_create(client, &xdg_wm_base_interface, version, id), &kWmBase, data,
                                       nullptr);
    }
    static void GetXdgSurface(wl_client* client, wl_resource* r, std::uint32_t id, wl_resource* surface) {
        static const struct xdg_surface_interface kXdgSurface = [] {
            struct xdg_surface_interface i {};
            i.destroy = Destroy;
            i.get_toplevel = GetToplevel;
            i.get_popup = [](wl_client*, wl_resource*, std::uint32_t, wl_resource*, wl_resource*) {};
            i.set_window_geometry = [](wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t,
                                       std::int32_t) {};
            i.ack_configure = [](wl_client*, wl_resource* s, std::uint32_t serial) {
                if (Window* w = Of(s)->ByRole(s)) w->acked = serial;
            };
            return i;
        }();
        wl_resource* xdg = wl_resource_create(client, &xdg_surface_interface, wl_resource_get_version(r), id);
        wl_resource_set_implementation(xdg, &kXdgSurface, Of(r), RoleGone);
        Window& w = Of(r)->Surface(surface);
        w.xdg = xdg;
        w.configured = false;
    }
    static void GetToplevel(wl_client* client, wl_resource* r, std::uint32_t id) {
        static const struct xdg_toplevel_interface kToplevel = [] {
            struct xdg_toplevel_interface i {};
            i.destroy = Destroy;
            i.set_parent = [](wl_client*, wl_resource*, wl_resource*) {};
            i.set_title = [](wl_client*, wl_resource* t, const char* title) {
                if (Window* w = Of(t)->ByRole(t)) w->title = title;
            };
            i.set_app_id = [](wl_client*, wl_resource*, const char*) {};
            i.show_window_menu = [](wl_client*, wl_resource*, wl_resource*, std::uint32_t, std::int32_t,
                                    std::int32_t) {};
            i.move = [](wl_client*, wl_resource* t, wl_resource*, std::uint32_t) {
                if (Window* w = Of(t)->ByRole(t)) ++w->moves;
            };
            i.resize = [](wl_client*, wl_resource*, wl_resource*, std::uint32_t, std::uint32_t) {};
            i.set_max_size = [](wl_client*, wl_resource*, std::int32_t, std::int32_t) {};
            i.set_min_size = [](wl_client*, wl_resource*, std::int32_t, std::int32_t) {};
            i.set_maximized = [](wl_client*, wl_resource*) {};
            i.unset_maximized = [](wl_client*, wl_resource*) {};
            i.set_fullscreen = [](wl_client*, wl_resource*, wl_resource*) {};
            i.unset_fullscreen = [](wl_client*, wl_resource*) {};
            i.set_minimized = [](wl_client*, wl_resource*) {};
            return i;
        }();
        wl_resource* toplevel = wl_resource_create(client, &xdg_toplevel_interface, wl_resource_get_version(r), id);
        wl_resource_set_implementation(toplevel, &kToplevel, Of(r), RoleGone);
        if (Window* w = Of(r)->ByRole(r)) w->toplevel = toplevel;
    }

    // xdg-decoration.
    static void BindDecorations(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
        static const struct zxdg_decoration_manager_v1_interface kManager = {Destroy, GetDecoration};
        wl_resource_set_implementation(wl_resource_create(client, &zxdg_decoration_manager_v1_interface, version, id),
                                       &kManager, data, nullptr);
    }
    static void GetDecoration(wl_client* client, wl_resource* r, std::uint32_t id, wl_resource* toplevel) {
        static const struct zxdg_toplevel_decoration_v1_interface kDecoration = {Destroy, SetMode, UnsetMode};
        wl_resource* d = wl_resource_create(client, &zxdg_toplevel_decoration_v1_interface, 1, id);
        wl_resource_set_implementation(d, &kDecoration, Of(r), RoleGone);
        if (Window* w = Of(r)->ByRole(toplevel)) w->decoration = d;
    }
    // Answered at once; the toplevel's configure follows once it is up.
    static void SetMode(wl_client*, wl_resource* r, std::uint32_t mode) {
        Shell* self = Of(r);
        Window* w = self->ByRole(r);
        if (w == nullptr) return;
        w->modesAsked.push_back(mode);
        const std::uint32_t answer = self->decorationAnswer != 0 ? self->decorationAnswer : mode;
        zxdg_toplevel_decoration_v1_send_configure(r, answer);
        if (w->configured) self->Configure(*w, false);
    }
    static void UnsetMode(wl_client*, wl_resource* r) {
        if (Window* w = Of(r)->ByRole(r)) w->modesAsked.push_back(0);
    }

    // The viewporter.
    static void BindViewporter(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
        static const struct wp_viewporter_interface kViewporter = {Destroy, GetViewport};
        wl_resource_set_implementation(wl_resource_create(client, &wp_viewporter_interface, version, id), &kViewporter,
                                       data, nullptr);
    }
    static void GetViewport(wl_client* client, wl_resource* r, std::uint32_t id, wl_resource* surface) {
        static const struct wp_viewport_interface kViewport = {
            Destroy, [](wl_client*, wl_resource*, wl_fixed_t, wl_fixed_t, wl_fixed_t, wl_fixed_t) {},
            [](wl_client*, wl_resource* v, std::int32_t width, std::int32_t height) {
                for (Window& w : Of(v)->windows)
                    if (w.viewport == v) {
                        w.destWidth = width;
                        w.destHeight = height;
                    }
            }};
        wl_resource* v = wl_resource_create(client, &wp_viewport_interface, 1, id);
        wl_resource_set_implementation(v, &kViewport, Of(r), RoleGone);
        Of(r)->Surface(surface).viewport = v;
    }

    // Fractional scales.
    static void BindFractional(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
        static const struct wp_fractional_scale_manager_v1_interface kManager = {Destroy, GetFractional};
        wl_resource* m = wl_resource_create(client, &wp_fractional_scale_manager_v1_interface, version, id);
        wl_resource_set_implementation(m, &kManager, data, nullptr);
    }
    static void GetFractional(wl_client* client, wl_resource* r, std::uint32_t id, wl_resource* surface) {
        static const struct wp_fractional_scale_v1_interface kFractional = {Destroy};
        wl_resource* f = wl_resource_create(client, &wp_fractional_scale_v1_interface, 1, id);
        wl_resource_set_implementation(f, &kFractional, Of(r), RoleGone);
        Of(r)->Surface(surface).fractional = f;
    }

    // xdg-activation: a token for every commit, "token-1", "token-2"...
    static void BindActivation(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
        static const struct xdg_activation_v1_interface kActivation = {Destroy, GetToken, Activate};
        wl_resource_set_implementation(wl_resource_create(client, &xdg_activation_v1_interface, version, id),
                                       &kActivation, data, nullptr);
    }
    TokenAsk* Ask(wl_resource* token) {
        for (TokenAsk& t : tokens)
            if (t.token == token) return &t;
        return nullptr;
    }
    static void GetToken(wl_client* client, wl_resource* r, std::uint32_t id) {
        static const struct xdg_activation_token_v1_interface kToken = {
            [](wl_client*, wl_resource* t, std::uint32_t serial, wl_resource* seat) {
                if (TokenAsk* a = Of(t)->Ask(t)) {
                    a->serial = serial;
                    a->seat = seat;
                }
            },
            [](wl_client*, wl_resource* t, const char* appId) {
                if (TokenAsk* a = Of(t)->Ask(t)) a->appId = appId;
            },
            [](wl_client*, wl_resource* t, wl_resource* surface) {
                if (TokenAsk* a = Of(t)->Ask(t)) a->surface = surface;
            },
            [](wl_client*, wl_resource* t) {
                Shell* self = Of(t);
                if (TokenAsk* a = self->Ask(t)) a->committed = true;
                xdg_activation_token_v1_send_done(t, ("token-" + std::to_string(++self->tokensIssued)).c_str());
            },
            Destroy};
        wl_resource* t = wl_resource_create(client, &xdg_activation_token_v1_interface, 1, id);
        wl_resource_set_implementation(t, &kToken, Of(r), [](wl_resource* gone) {
            if (TokenAsk* a = Of(gone)->Ask(gone)) a->token = nullptr;
        });
        Of(r)->tokens.push_back({});
        Of(r)->tokens.back().token = t;
    }
    static void Activate(wl_client*, wl_resource* r, const char* token, wl_resource* surface) {
        Of(r)->activations.push_back({token, surface});
    }
};

}  // namespace ui::display::test
