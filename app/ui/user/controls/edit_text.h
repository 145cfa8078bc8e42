// The text of a single-line edit: bytes held as UTF-8, a caret and a
// selection anchor, moved by whole clusters (a character and its marks). A
// length limit in bytes is never met by cutting inside a cluster.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ui::controls {

class EditText {
public:
    static constexpr std::size_t kDefaultLimit = 32767;

    const std::string& Text() const { return m_text; }
    std::size_t Caret() const { return m_caret; }
    std::size_t SelStart() const { return m_caret < m_anchor ? m_caret : m_anchor; }
    std::size_t SelEnd() const { return m_caret < m_anchor ? m_anchor : m_caret; }
    bool HasSelection() const { return m_caret != m_anchor; }
    std::string Selected() const { return m_text.substr(SelStart(), SelEnd() - SelStart()); }
    std::size_t Limit() const { return m_limit; }

    // Each returns true when the text changed.
    bool SetText(std::string_view text);  // caret to the start, nothing selected
    bool Replace(std::string_view text);  // replaces the selection; cut to the limit
    bool Backspace();
    bool Delete();
    void SetLimit(std::size_t limit) { m_limit = limit == 0 ? kDefaultLimit : limit; }

    void Left(bool extend);
    void Right(bool extend);
    void Home(bool extend);
    void End(bool extend);
    // Selects [start, end), each snapped to the start of its cluster; an end past
    // the text, or -1, means its end. The caret goes to the end.
    void Select(long start, long end);
    void MoveCaretTo(std::size_t pos, bool extend);

private:
    // The start of the cluster holding pos, or with up its end.
    std::size_t Snap(std::size_t pos, bool up) const;
    void CaretAfterEdit(std::size_t pos);

    std::string m_text;
    std::size_t m_caret = 0;
    std::size_t m_anchor = 0;
    std::size_t m_limit = kDefaultLimit;
};

}  // namespace ui::controls
