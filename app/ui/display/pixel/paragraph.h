// A line as pixel drivers lay it out: its shown characters, the marks that
// stay in their letter's font, and runs of one level in reading order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui::display {

// The shown form of the text (as the shared text code escapes it), as code
// points.
std::u32string ShownChars(std::string_view text);

// A combining mark, drawn in the font of the character before it.
bool IsMark(char32_t cp);

// The order in which runs of these embedding levels are drawn, left to
// right: from the highest level down to the lowest odd one, every stretch
// of runs at that level or above is reversed.
std::vector<std::size_t> RunsInReadingOrder(std::vector<unsigned char> runLevels);

}  // namespace ui::display
