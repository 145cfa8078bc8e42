// Right-to-left runs in reading order, with Arabic letters in their joined
// forms, through FriBidi; the library is opened on the first line that
// needs it, so start-up and left-to-right text never pay for it.
#pragma once

#include <string>

namespace ui::display {

// Whether text holds a letter of a right-to-left script.
bool HasRightToLeft(const std::u32string& text);

// Reorders a line, laid out left to right as the dialog is, from the order
// it was written in to the order it is drawn in, and shapes its Arabic
// letters. Without FriBidi the line stays as written.
void ToReadingOrder(std::u32string& text);

}  // namespace ui::display
