#include "app/ui/display/pixel/paragraph.h"

#include <algorithm>
#include <numeric>

#include "app/ui/text/text.h"
#include "app/ui/text/width/code_point_width.h"

namespace ui::display {

std::u32string ShownChars(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    text::ShownText shown(text);
    for (text::ShownPiece piece; shown.Next(piece);)
        for (std::size_t pos = 0; pos < piece.text.size(); pos += text::CharLength(piece.text, pos))
            out += static_cast<char32_t>(text::DecodeChar(piece.text, pos, text::CharLength(piece.text, pos)));
    return out;
}

bool IsMark(char32_t cp) { return cp >= 0x300 && text::CodePointWidth(cp) == 0; }

std::vector<std::size_t> RunsInReadingOrder(std::vector<unsigned char> runLevels) {
    std::vector<std::size_t> order(runLevels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (runLevels.empty()) return order;
    const unsigned char highest = *std::max_element(runLevels.begin(), runLevels.end());
    for (int level = highest; level >= 1; --level)
        for (std::size_t i = 0; i < order.size();) {
            if (runLevels[i] < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < order.size() && runLevels[end] >= level) ++end;
            std::reverse(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(end));
            std::reverse(runLevels.begin() + static_cast<long>(i), runLevels.begin() + static_cast<long>(end));
            i = end;
        }
    return order;
}

}  // namespace ui::display
