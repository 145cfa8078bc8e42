// A window's icon, in both forms window managers read: _NET_WM_ICON and the
// older pixmap and mask of WM_HINTS.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <vector>

#include "app/ui/display/icon_image.h"
#include "app/ui/display/pixel/icon_scaling.h"
#include "app/ui/display/x11/x11_driver.h"
#include "app/ui/display/x11/x11_icon_pixmaps.h"

namespace ui::display {

void X11Driver::SetIcon(TopWindow& w, const IconResource& icon) {
    if (w.icon == &icon) return;
    w.icon = &icon;
    // _NET_WM_ICON: both sizes, ARGB, one long per pixel.
    std::vector<long> data;
    for (const IconImage* img : {&icon.large, &icon.small}) {
        const ScaledIcon pixels = ScaleIcon(*img);
        data.push_back(pixels.width);
        data.push_back(pixels.height);
        for (const std::uint32_t argb : pixels.argb) data.push_back(static_cast<long>(argb));
    }
    XChangeProperty(m_dpy, w.xid, m_netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    SetIconPixmaps(w, icon.large);
    SetWmHints(w);
}

void X11Driver::SetIconPixmaps(TopWindow& w, const IconImage& img) {
    if (w.iconPixmap != 0) XFreePixmap(m_dpy, w.iconPixmap);
    if (w.iconMask != 0) XFreePixmap(m_dpy, w.iconMask);
    const IconPixmaps pixmaps = PutIconImage(m_dpy, m_screen, m_colours, img);
    w.iconPixmap = pixmaps.image;
    w.iconMask = pixmaps.mask;
}

// WM_HINTS: the keyboard is taken the usual way, the window opens normal,
// belongs to the program's group and shows its icon.
void X11Driver::SetWmHints(TopWindow& w) {
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint | StateHint;
    hints->input = True;
    hints->initial_state = NormalState;
    if (m_leader != 0) {
        hints->flags |= WindowGroupHint;
        hints->window_group = m_leader;
    }
    if (w.iconPixmap != 0) {
        hints->flags |= IconPixmapHint | IconMaskHint;
        hints->icon_pixmap = w.iconPixmap;
        hints->icon_mask = w.iconMask;
    }
    XSetWMHints(m_dpy, w.xid, hints);
    XFree(hints);
}

}  // namespace ui::display
