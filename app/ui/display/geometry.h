// Device coordinates: cells on a terminal, pixels on X11.
#pragma once

namespace ui::display {

struct Point {
    int x = 0;
    int y = 0;
};

struct Size {
    int cx = 0;
    int cy = 0;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool Empty() const { return right <= left || bottom <= top; }
    Rect Intersect(Rect o) const {
        return {left > o.left ? left : o.left, top > o.top ? top : o.top, right < o.right ? right : o.right,
                bottom < o.bottom ? bottom : o.bottom};
    }
    bool Intersects(Rect o) const { return !Intersect(o).Empty(); }
    // The smallest rectangle holding both; an empty one adds nothing.
    Rect Union(Rect o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {left < o.left ? left : o.left, top < o.top ? top : o.top, right > o.right ? right : o.right,
                bottom > o.bottom ? bottom : o.bottom};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace ui::display
