// What the pixel look needs of a driver's fonts: how wide text is and how
// tall a line of the dialog font is, in device pixels.
#pragma once

#include <string_view>

namespace ui::display {

class TextMeasure {
public:
    // Text as written, in its shown form, the way an edit field draws it.
    virtual int TextWidth(std::string_view text) = 0;
    virtual int LineHeight() const = 0;

protected:
    ~TextMeasure() = default;
};

}  // namespace ui::display
