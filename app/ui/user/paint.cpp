// Invalidation, the paint cycle, device contexts and screen metrics.
#include <algorithm>
#include <array>
#include <vector>

#include "app/ui/text/text.h"
#include "app/ui/user/user_state.h"

namespace ui {

struct DeviceContext {
    HWND hwnd;
    display::Painter* painter;  // null outside a paint cycle: drawing does nothing
    POINT offset;               // the window's client origin in its top-level client area
};

using detail::Find;
using detail::State;

namespace {

// Nearest, halves away from zero, as lround; written out because lround alone
// would load the maths library into every start-up.
int Nearest(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

// The top-level window being painted, and its painter.
struct PaintCycle {
    HWND top = nullptr;
    display::Painter* painter = nullptr;
    RECT topClient;  // screen coordinates
    RECT clip;       // what is painted, in the top-level's client coordinates
    std::vector<std::unique_ptr<DeviceContext>> dcs;
};

// Never destroyed: a box may still be painted while static objects go (a
// clean-up retried by the application object's destructor).
PaintCycle& Cycle() {
    static PaintCycle* cycle = new PaintCycle;
    return *cycle;
}

// A window's rectangle in the client coordinates of the top-level window
// being painted.
RECT InCycle(const detail::Window& w) {
    const RECT r = detail::ScreenRectOf(w);
    return r.Offset(-Cycle().topClient.left, -Cycle().topClient.top);
}

// Whether a window shows, and where its client area stands in the cycle.
struct ClientInCycle {
    bool shown = false;
    POINT origin{0, 0};
};

ClientInCycle ClientOf(HWND hwnd) {
    const auto* w = Find(hwnd);
    if (w == nullptr || !IsWindowVisible(hwnd)) return {};
    const RECT client = detail::ClientScreenRect(*w);
    return {true, {client.left - Cycle().topClient.left, client.top - Cycle().topClient.top}};
}

// Only the children the clip reaches paint; the surface keeps the rest. A
// child stands in its parent's client area, so the parent is looked at when
// a shown child first needs it, and again only after a child has painted,
// which may have changed anything.
void PaintChildren(HWND parent) {
    const std::vector<HWND> children = GetChildren(parent);
    ClientInCycle at;
    bool lookedAt = false;
    for (HWND child : children) {
        const auto* w = Find(child);
        if (w == nullptr || (w->style & WS_VISIBLE) == 0) continue;
        const bool inParent = !detail::IsTopLevel(*w) && w->parent == parent;
        if (inParent && !lookedAt) {
            at = ClientOf(parent);
            lookedAt = true;
        }
        if (inParent && !at.shown) continue;
        const RECT r = inParent ? w->rect.Offset(at.origin.x, at.origin.y) : InCycle(*w);
        if (!inParent && !IsWindowVisible(child)) continue;
        if (!r.Intersects(Cycle().clip)) continue;
        SendMessage(child, WM_PAINT, 0, 0);
        PaintChildren(child);
        lookedAt = false;
    }
}

// The caret is placed again by the window that owns it when it paints; one
// that lost the focus shows none.
void ForgetCaretIfRepainted(HWND top) {
    auto& s = State();
    if (!s.paint.caret) return;
    const auto* owner = Find(s.paint.caretOwner);
    if (owner == nullptr || s.paint.caretOwner != s.routing.focus) {
        s.paint.caret.reset();
        return;
    }
    if (GetAncestorTopLevel(s.paint.caretOwner) == top && InCycle(*owner).Intersects(Cycle().clip)) s.paint.caret.reset();
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* part, BOOL) {
    detail::MarkDirty(hwnd, part);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    auto& c = Cycle();
    auto dc = std::make_unique<DeviceContext>();
    dc->hwnd = hwnd;
    const auto* w = Find(hwnd);
    if (w != nullptr && c.painter != nullptr && GetAncestorTopLevel(hwnd) == c.top) {
        dc->painter = c.painter;
        const RECT client = detail::ClientScreenRect(*w);
        dc->offset = {client.left - c.topClient.left, client.top - c.topClient.top};
    } else {
        dc->painter = nullptr;
    }
    HDC hdc = dc.get();
    c.dcs.push_back(std::move(dc));
    if (ps != nullptr) {
        ps->hdc = hdc;
        ps->fErase = TRUE;
        GetClientRect(hwnd, &ps->rcPaint);
    }
    if (w != nullptr && detail::IsTopLevel(*w))
        SendMessage(hwnd, IsIconic(hwnd) ? WM_ICONERASEBKGND : WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
    auto& dcs = Cycle().dcs;
    if (ps != nullptr) std::erase_if(dcs, [&](const auto& dc) { return dc.get() == ps->hdc; });
    return TRUE;
}

display::Painter* DcPainter(HDC hdc) { return hdc != nullptr ? hdc->painter : nullptr; }
POINT DcOffset(HDC hdc) { return hdc != nullptr ? hdc->offset : POINT{}; }

void PaintClient(HWND hwnd, const std::function<void(display::Painter&, RECT)>& draw) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (auto* p = DcPainter(hdc)) {
        RECT r;
        GetClientRect(hwnd, &r);
        draw(*p, r.Offset(hdc->offset.x, hdc->offset.y));
    }
    EndPaint(hwnd, &ps);
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    if (auto* p = DcPainter(hdc)) p->Icon({x + hdc->offset.x, y + hdc->offset.y}, icon);
    return icon != nullptr;
}

namespace {

void PlaceCaret(HWND hwnd, int x, int y, bool drawn) {
    if (!IsWindow(hwnd)) return;
    auto& s = State();
    s.paint.caret = POINT{x, y};
    s.paint.caretOwner = hwnd;
    s.paint.caretDrawn = drawn;
}

}  // namespace

void SetCaretPos(HWND hwnd, int x, int y) { PlaceCaret(hwnd, x, y, true); }
void SetFocusPos(HWND hwnd, int x, int y) { PlaceCaret(hwnd, x, y, false); }

void ReadFirst(HWND text) {
    State().routing.readFirst = text;
    State().paint.presentPending = true;
}

int GetSystemMetrics(int index) {
    auto& d = Display();
    switch (index) {
    case SM_CXSCREEN: return d.ScreenRect().Width();
    case SM_CYSCREEN: return d.ScreenRect().Height();
    case SM_CXICON: return d.GetLook().IconSize().cx;
    case SM_CYICON: return d.GetLook().IconSize().cy;
    default: return 0;
    }
}

RECT WorkArea() { return Display().WorkArea(); }

void SetClipboardText(const std::string& text) {
    State().clipboard = text::VisibleText(text);
    if (State().driver != nullptr) State().driver->SetClipboard(State().clipboard);
}

void SetSelectionText(const std::string& text) {
    if (State().driver != nullptr) State().driver->SetSelection(text::VisibleText(text));
}

bool GetClipboardText(std::string& text) {
    if (State().driver != nullptr) return State().driver->Clipboard(text);
    text = State().clipboard;
    return true;
}

namespace detail {

std::optional<POINT> CaretOnScreen() {
    const auto& s = State();
    if (!s.paint.caret) return std::nullopt;
    POINT pt = *s.paint.caret;
    if (!ClientToScreen(s.paint.caretOwner, &pt)) return std::nullopt;
    return pt;
}

void MarkDirty(HWND hwnd, const RECT* part) {
    auto& s = State();
    const Window* w = Find(hwnd);
    if (w == nullptr) return;
    // A control of a top-level window, whole: its rectangle is in the
    // coordinates the region keeps.
    if (part == nullptr && !IsTopLevel(*w) && w->parent != nullptr) {
        if (const Window* p = Find(w->parent); p != nullptr && IsTopLevel(*p)) {
            s.paint.dirty[w->parent].Add(w->rect);
            return;
        }
    }
    const HWND top = GetAncestorTopLevel(hwnd);
    const Window* t = Find(top);
    if (t == nullptr) return;
    const RECT topClient = ClientScreenRect(*t);
    RECT area;
    if (part != nullptr) {
        const RECT client = ClientScreenRect(*w);
        area = part->Offset(client.left - topClient.left, client.top - topClient.top);
    } else if (hwnd == top) {
        // All of it: the frame, or an icon with its caption.
        area = w->rect;
        if ((w->style & WS_MINIMIZE) != 0 && s.driver != nullptr)
            area = s.driver->GetLook().IconicExtent(w->rect, w->text);
        area = area.Offset(-topClient.left, -topClient.top);
    } else {
        area = ScreenRectOf(*w).Offset(-topClient.left, -topClient.top);
    }
    s.paint.dirty[top].Add(area);
}

void MarkFrameDirty(HWND top) {
    const Window* w = Find(top);
    if (w == nullptr || !IsTopLevel(*w)) return;
    // An icon shows it in its caption, drawn with the rest of it.
    if ((w->style & WS_MINIMIZE) != 0) {
        MarkDirty(top);
        return;
    }
    if (HasFrame(*w)) State().paint.frameCheck.insert(top);
}

namespace {

ShownFrame FrameNow(HWND hwnd, const Window& w) {
    const RECT c = ClientScreenRect(w);
    return ShownFrame{w.text, w.rect.Offset(-c.left, -c.top), State().routing.active == hwnd,
                      (w.style & WS_MINIMIZEBOX) != 0 && (w.style & WS_SYSMENU) != 0};
}

// A frame's four sides, apart, so that none reaches over the client area
// (cw by ch, where the window's own coordinates start).
std::array<RECT, 4> FrameSides(RECT win, int cw, int ch) {
    return {RECT{win.left, win.top, win.right, 0}, RECT{win.left, ch, win.right, win.bottom},
            RECT{win.left, 0, 0, ch}, RECT{cw, 0, win.right, ch}};
}

// A frame that shows otherwise than it was painted is painted again, side by
// side.
void CheckFrame(HWND top) {
    auto& s = State();
    const Window* w = Find(top);
    if (w == nullptr || !HasFrame(*w)) return;
    const ShownFrame now = FrameNow(top, *w);
    if (const auto shown = s.paint.framesShown.find(top); shown != s.paint.framesShown.end() && shown->second == now)
        return;
    const RECT c = ClientScreenRect(*w);
    auto& dirty = s.paint.dirty[top];
    for (const RECT& side : FrameSides(now.window, c.Width(), c.Height())) dirty.Add(side);
}

}  // namespace

void ZOrderChanged() {
    auto& s = State();
    if (s.driver == nullptr) return;
    auto& ids = s.paint.stackIds;
    ids.clear();
    for (HWND t : s.placement.zOrder) ids.push_back(reinterpret_cast<std::uintptr_t>(t));
    s.driver->Restack(ids);
    s.paint.presentPending = true;
}

HWND NextDirtyTopLevel() {
    auto& s = State();
    if (s.driver == nullptr) return nullptr;
    if (!s.paint.frameCheck.empty()) {
        for (HWND t : s.paint.frameCheck) CheckFrame(t);
        s.paint.frameCheck.clear();
    }
    for (HWND t : s.placement.zOrder)
        if (s.paint.dirty.count(t) != 0) return t;
    s.paint.dirty.clear();
    return nullptr;
}

namespace {

// The sides of a frame that the passes of one paint drew, all as it shows
// now: once every side is drawn, the frame shows whole as it was painted.
struct FrameSidesPainted {
    std::optional<ShownFrame> as;
    unsigned sides = 0;  // a bit per side of FrameSides
};

// One pass of a window's paint, inside clip.
void PaintPass(HWND hwnd, detail::Window& w, RECT clip, FrameSidesPainted& painted) {
    auto& s = State();
    auto& c = Cycle();
    c.clip = clip;
    c.painter = &s.driver->BeginPaint(w.id, clip);
    ForgetCaretIfRepainted(hwnd);

    const RECT client{0, 0, c.topClient.Width(), c.topClient.Height()};
    const bool iconic = (w.style & WS_MINIMIZE) != 0;
    if ((HasFrame(w) || iconic) && clip.Intersect(client) != clip) {
        ShownFrame now = FrameNow(hwnd, w);
        display::FrameLook frame;
        frame.caption = now.caption;
        frame.active = now.active;
        frame.minimizeBox = now.minimizeBox;
        frame.iconic = iconic;
        c.painter->WindowFrame(now.window, frame);
        // Remembered when painted whole; a part painted otherwise leaves it
        // unknown.
        auto& shown = s.paint.framesShown;
        if (iconic) {
            shown.erase(hwnd);
        } else if (clip.Intersect(now.window) == now.window) {
            shown[hwnd] = std::move(now);
        } else {
            if (const auto it = shown.find(hwnd); it != shown.end() && !(it->second == now)) shown.erase(it);
            if (!painted.as || !(*painted.as == now)) painted = {now, 0};
            const auto sides = FrameSides(now.window, client.right, client.bottom);
            for (std::size_t i = 0; i < sides.size(); ++i)
                if (sides[i].Empty() || clip.Intersect(sides[i]) == sides[i]) painted.sides |= 1u << i;
            if (painted.sides == (1u << sides.size()) - 1) shown[hwnd] = *painted.as;
        }
    }
    // A pass over the frame alone reaches no window's client area.
    if (clip.Intersects(client) || iconic) {
        SendMessage(hwnd, WM_PAINT, 0, 0);
        if (IsWindow(hwnd) && !IsIconic(hwnd)) PaintChildren(hwnd);
    }
    s.driver->EndPaint(reinterpret_cast<std::uintptr_t>(hwnd));
}

}  // namespace

void PaintTopLevel(HWND hwnd) {
    auto& s = State();
    const auto it = s.paint.dirty.find(hwnd);
    if (it == s.paint.dirty.end()) return;
    const DirtyRegion region = it->second;
    s.paint.dirty.erase(it);
    auto* w = Find(hwnd);
    if (w == nullptr || !IsWindowVisible(hwnd) || s.driver == nullptr || region.Empty()) return;
    auto& c = Cycle();
    const PaintCycle saved{c.top, c.painter, c.topClient, c.clip, {}};
    c.top = hwnd;
    c.topClient = ClientScreenRect(*w);
    FrameSidesPainted painted;
    for (std::size_t i = 0; i < region.Count(); ++i) {
        w = Find(hwnd);
        if (w == nullptr || !IsWindowVisible(hwnd)) break;
        PaintPass(hwnd, *w, region[i], painted);
    }
    c.top = saved.top;
    c.painter = saved.painter;
    c.topClient = saved.topClient;
    c.clip = saved.clip;
    s.paint.presentPending = true;
}

std::optional<POINT> FocusPoint() {
    auto& s = State();
    if (const auto* text = Find(s.routing.readFirst); text != nullptr && IsWindowVisible(s.routing.readFirst))
        return POINT{ClientScreenRect(*text).left, ClientScreenRect(*text).top};
    if (s.paint.caret && s.paint.caretOwner == s.routing.focus) return CaretOnScreen();
    if (const auto* w = Find(s.routing.focus)) return POINT{ClientScreenRect(*w).left, ClientScreenRect(*w).top};
    return std::nullopt;
}

void PlaceIconic(Window& w) {
    // Each minimised window takes the next slot the look lines icons up in.
    int slot = 0;
    for (HWND t : State().placement.zOrder)
        if (const auto* o = Find(t); o != nullptr && o != &w && (o->style & WS_MINIMIZE) != 0) ++slot;
    w.rect = Display().GetLook().IconicPlace(WorkArea(), slot);
}

bool ProgramPlaces() { return Display().WhoPlaces() == display::Placement::Program; }

void RememberHome(Window& w) {
    if (!ProgramPlaces()) return;
    const RECT work = WorkArea();
    if (work.Width() <= 0 || work.Height() <= 0) return;
    w.home = std::pair{((w.rect.left + w.rect.right) / 2.0 - work.left) / work.Width(),
                       ((w.rect.top + w.rect.bottom) / 2.0 - work.top) / work.Height()};
}

void RevealHeld() {
    auto& s = State();
    const HWND held = s.paint.reveal.Held();
    s.paint.reveal.Release();
    if (auto* w = Find(held)) {
        NotifyDriver(*w);
        InvalidateRect(held, nullptr, TRUE);
    }
}

// The screen changed size: each window goes back to its place on the new
// screen (a centred dialog is centred again), kept inside the work area.
void ReplaceInWorkArea() {
    auto& s = State();
    if (!ProgramPlaces()) {
        // The compositor keeps windows on its screen; a new one shows them afresh.
        for (HWND t : s.placement.zOrder) MarkDirty(t);
        return;
    }
    const RECT work = WorkArea();
    s.placement.replacing = true;
    for (HWND t : s.placement.zOrder) {
        auto* w = Find(t);
        if (w == nullptr) continue;
        if ((w->style & WS_MINIMIZE) != 0) {
            PlaceIconic(*w);
            continue;
        }
        RECT r = w->rect;
        const int cx = r.Width(), cy = r.Height();
        int x = r.left, y = r.top;
        if (w->home) {
            x = work.left + Nearest(w->home->first * work.Width() - cx / 2.0);
            y = work.top + Nearest(w->home->second * work.Height() - cy / 2.0);
        }
        x = std::max(std::min(x, work.right - cx), work.left);
        y = std::max(std::min(y, work.bottom - cy), work.top);
        if (x != r.left || y != r.top) MoveWindow(t, x, y, cx, cy, TRUE);
        if (auto* now = Find(t)) NotifyDriver(*now);
    }
    s.placement.replacing = false;
    // A new screen shows every window afresh.
    for (HWND t : s.placement.zOrder) MarkDirty(t);
}

void RefitFrames(display::FrameMetrics before) {
    auto& s = State();
    const auto now = Display().GetLook().Frame();
    for (HWND t : s.placement.zOrder) {
        auto* w = Find(t);
        if (w == nullptr || !HasFrame(*w)) continue;
        const RECT r = w->rect;
        w->rect = {r.left + before.left - now.left, r.top + before.top - now.top,
                   r.right - before.right + now.right, r.bottom - before.bottom + now.bottom};
    }
    ReplaceInWorkArea();
}

}  // namespace detail

}  // namespace ui
