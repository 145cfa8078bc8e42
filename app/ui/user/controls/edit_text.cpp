#include "app/ui/user/controls/edit_text.h"

#include "app/ui/text/text.h"

namespace ui::controls {

using text::ClusterLength;
using text::CutAtClusterBoundary;
using text::PrevClusterStart;

std::size_t EditText::Snap(std::size_t pos, bool up) const {
    if (pos >= m_text.size()) return m_text.size();
    std::size_t at = 0;
    while (at < pos) {
        const std::size_t n = ClusterLength(m_text, at);
        if (at + n > pos) return up ? at + n : at;
        at += n;
    }
    return at;
}

void EditText::CaretAfterEdit(std::size_t pos) {
    // An edit can join a mark to the character before it; the caret then
    // goes after the whole cluster, where the text it typed ends.
    m_caret = m_anchor = Snap(pos, true);
}

bool EditText::SetText(std::string_view text) {
    m_text.assign(text);
    m_caret = m_anchor = 0;
    return true;  // setting the text counts as a change even when it is the same
}

bool EditText::Replace(std::string_view text) {
    const std::size_t start = SelStart(), end = SelEnd();
    const std::size_t room = m_limit > m_text.size() - (end - start) ? m_limit - (m_text.size() - (end - start)) : 0;
    // A single line ends at the first line break.
    const std::size_t lineEnd = text.find_first_of("\r\n");
    if (lineEnd != std::string_view::npos) text = text.substr(0, lineEnd);
    text = text.substr(0, CutAtClusterBoundary(text, room));
    if (text.empty() && start == end) return false;
    m_text.replace(start, end - start, text);
    CaretAfterEdit(start + text.size());
    return true;
}

bool EditText::Backspace() {
    if (HasSelection()) return Replace("");
    if (m_caret == 0) return false;
    const std::size_t from = PrevClusterStart(m_text, m_caret);
    m_text.erase(from, m_caret - from);
    CaretAfterEdit(from);
    return true;
}

bool EditText::Delete() {
    if (HasSelection()) return Replace("");
    if (m_caret >= m_text.size()) return false;
    m_text.erase(m_caret, ClusterLength(m_text, m_caret));
    CaretAfterEdit(m_caret);
    return true;
}

void EditText::MoveCaretTo(std::size_t pos, bool extend) {
    m_caret = Snap(pos, false);
    if (!extend) m_anchor = m_caret;
}

void EditText::Left(bool extend) {
    if (HasSelection() && !extend) {
        m_caret = m_anchor = SelStart();
        return;
    }
    MoveCaretTo(PrevClusterStart(m_text, m_caret), extend);
}

void EditText::Right(bool extend) {
    if (HasSelection() && !extend) {
        m_caret = m_anchor = SelEnd();
        return;
    }
    MoveCaretTo(m_caret + ClusterLength(m_text, m_caret), extend);
}

void EditText::Home(bool extend) { MoveCaretTo(0, extend); }
void EditText::End(bool extend) { MoveCaretTo(m_text.size(), extend); }

void EditText::Select(long start, long end) {
    const std::size_t size = m_text.size();
    const std::size_t s = start < 0 ? size : Snap(static_cast<std::size_t>(start), false);
    const std::size_t e = end < 0 ? size : Snap(static_cast<std::size_t>(end), false);
    m_anchor = s;
    m_caret = e;
}

}  // namespace ui::controls
