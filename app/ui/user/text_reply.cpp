#include "app/ui/user/text_reply.h"

#include <cstring>

#include "app/ui/text/text.h"

namespace ui::detail {

LRESULT AnswerGetText(std::string_view text, WPARAM size, LPARAM buffer) {
    char* buf = reinterpret_cast<char*>(buffer);
    if (buf == nullptr || size == 0) return 0;
    const std::size_t n = text::CutAtClusterBoundary(text, size - 1);
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return static_cast<LRESULT>(n);
}

}  // namespace ui::detail
