#include "app/ui/display/x11/x11_bitmap.h"

// The request as Xlib's extension libraries make theirs. Alone in its file:
// the header defines min and max as macros.
#include <X11/Xlibint.h>

namespace ui::display {

Pixmap NewBitmap(Display* dpy, Drawable d, unsigned width, unsigned height) {
    LockDisplay(dpy);
    xCreatePixmapReq* req = nullptr;
    GetReq(CreatePixmap, req);
    req->drawable = static_cast<CARD32>(d);
    req->width = static_cast<CARD16>(width);
    req->height = static_cast<CARD16>(height);
    req->depth = 1;
    const Pixmap pid = XAllocID(dpy);
    req->pid = static_cast<CARD32>(pid);
    UnlockDisplay(dpy);
    SyncHandle();
    return pid;
}

}  // namespace ui::display
