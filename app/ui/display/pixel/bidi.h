// Right-to-left runs in reading order through FriBidi; the library is
// opened on the first line that needs it, so start-up and left-to-right
// text never pay for it.
#pragma once

#include <string>
#include <vector>

namespace ui::display {

// Whether text holds a letter of a right-to-left script.
bool HasRightToLeft(const std::u32string& text);

// The embedding level of each character of a line laid out left to right,
// as the dialog is: odd where it reads right to left. Empty without FriBidi.
std::vector<unsigned char> EmbeddingLevels(const std::u32string& text);

// Where shaping is not to be had: reorders a line from the order it was
// written in to the order it is drawn in, Arabic letters in the joined
// forms that fonts carry as characters of their own. Without FriBidi the
// line stays as written.
void ToReadingOrder(std::u32string& text);

}  // namespace ui::display
