// Single-line edit: typing, caret and selection, horizontal scroll,
// read-only, cut, copy and paste, EN_CHANGE on every change of its text.
#include "app/ui/user/controls/controls.h"

#include <algorithm>
#include <iterator>

#include "app/ui/text/text.h"
#include "app/ui/user/accessibility.h"
#include "app/ui/user/controls/edit_text.h"
#include "app/ui/user/text_reply.h"
#include "app/ui/user/window.h"

namespace ui::controls {

namespace {

struct EditState final : WindowExtra {
    EditText model;
    std::size_t firstShown = 0;
};

EditState& StateOf(HWND hwnd) {
    if (auto* s = GetWindowExtra<EditState>(hwnd)) return *s;
    SetWindowExtra(hwnd, std::make_unique<EditState>());
    return *GetWindowExtra<EditState>(hwnd);
}

bool ReadOnly(HWND hwnd) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & ES_READONLY) != 0; }

int TextWidth(const std::string& text, std::size_t from, std::size_t to) {
    return DisplayLook().TextWidth(std::string_view(text).substr(from, to - from));
}

// Keeps the caret inside the field by scrolling the text sideways. Widths
// are summed a character at a time, so a long text costs what is shown.
void ScrollToCaret(HWND hwnd) {
    auto& s = StateOf(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    const display::Look& look = DisplayLook();
    // The caret after the last character stays inside the field.
    const int room = std::max(1, look.FieldText(r).Width() - look.CaretWidth());
    const std::string& t = s.model.Text();
    const std::size_t caret = s.model.Caret();
    if (s.firstShown > t.size()) s.firstShown = 0;
    if (caret < s.firstShown) s.firstShown = caret;
    // A character is measured once however often the walks below pass it:
    // printable ASCII by its byte, the rest where it stands.
    int asciiWidth[0x5F];
    std::fill(std::begin(asciiWidth), std::end(asciiWidth), -1);
    auto charWidth = [&](std::size_t pos) {
        const std::size_t n = text::ClusterLength(t, pos);
        if (n != 1 || !text::IsPrintableAscii(t[pos])) return look.TextWidth(std::string_view(t).substr(pos, n));
        int& w = asciiWidth[t[pos] - 0x20];
        if (w < 0) w = look.TextWidth(std::string_view(t).substr(pos, 1));
        return w;
    };
    // A text that fits whole is shown from its start, as the walks below
    // would find, measuring each character once.
    int whole = 0;
    for (std::size_t pos = 0; pos < t.size() && whole <= room; pos += text::ClusterLength(t, pos))
        whole += charWidth(pos);
    if (whole <= room) {
        s.firstShown = 0;
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    // Walk back from the caret while the characters still fit.
    int width = 0;
    std::size_t start = caret;
    while (start > s.firstShown) {
        const std::size_t prev = text::PrevClusterStart(t, start);
        width += charWidth(prev);
        if (width > room) break;
        start = prev;
    }
    if (start > s.firstShown) s.firstShown = start;
    // Show as much as fits when the text after the first shown is short.
    int tail = 0;
    for (std::size_t pos = s.firstShown; pos < t.size() && tail <= room; pos += text::ClusterLength(t, pos))
        tail += charWidth(pos);
    while (s.firstShown > 0 && tail <= room) {
        const std::size_t prev = text::PrevClusterStart(t, s.firstShown);
        tail += charWidth(prev);
        if (tail > room) break;
        s.firstShown = prev;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

void Changed(HWND hwnd) {
    ScrollToCaret(hwnd);
    detail::AccessTextChanged(hwnd);
    NotifyParent(hwnd, EN_CHANGE);
}

void Copy(HWND hwnd) {
    auto& m = StateOf(hwnd).model;
    if (m.HasSelection()) SetClipboardText(m.Selected());
}

void Cut(HWND hwnd) {
    if (ReadOnly(hwnd)) return;
    Copy(hwnd);
    if (StateOf(hwnd).model.Replace("")) Changed(hwnd);
}

// A selection the user made becomes the primary selection.
void OfferSelection(HWND hwnd) {
    const auto& m = StateOf(hwnd).model;
    if (m.HasSelection()) SetSelectionText(m.Selected());
}

void Paste(HWND hwnd) {
    if (ReadOnly(hwnd)) return;
    std::string text;
    if (GetClipboardText(text) && StateOf(hwnd).model.Replace(text)) Changed(hwnd);
}

std::size_t PositionAt(HWND hwnd, int x) {
    auto& s = StateOf(hwnd);
    const std::string& t = s.model.Text();
    RECT r;
    GetClientRect(hwnd, &r);
    x -= DisplayLook().FieldText(r).left;
    std::size_t pos = s.firstShown;
    while (pos < t.size()) {
        const std::size_t n = text::ClusterLength(t, pos);
        const int left = TextWidth(t, s.firstShown, pos);
        const int right = TextWidth(t, s.firstShown, pos + n);
        if (x < (left + right + 1) / 2) break;
        pos += n;
    }
    return pos;
}

LRESULT KeyDown(HWND hwnd, WPARAM vk, LPARAM lParam) {
    auto& m = StateOf(hwnd).model;
    const bool shift = KeyIsDown(VK_SHIFT), ctrl = KeyIsDown(VK_CONTROL);
    switch (vk) {
    case VK_LEFT: m.Left(shift); break;
    case VK_RIGHT: m.Right(shift); break;
    case VK_HOME: m.Home(shift); break;
    case VK_END: m.End(shift); break;
    case VK_BACK:
        if (!ReadOnly(hwnd) && m.Backspace()) Changed(hwnd);
        return 0;
    case VK_DELETE:
        if (shift) Cut(hwnd);
        else if (!ReadOnly(hwnd) && m.Delete()) Changed(hwnd);
        return 0;
    case VK_INSERT:
        if (ctrl) Copy(hwnd);
        else if (shift) Paste(hwnd);
        return 0;
    default:
        if (ctrl && vk == 'A') m.Select(0, -1);
        else if (ctrl && vk == 'C') Copy(hwnd);
        else if (ctrl && vk == 'X') Cut(hwnd);
        else if (ctrl && vk == 'V') Paste(hwnd);
        else return DefWindowProc(hwnd, WM_KEYDOWN, vk, lParam);
        break;
    }
    ScrollToCaret(hwnd);
    return 0;
}

void Paint(HWND hwnd) {
    auto& s = StateOf(hwnd);
    PaintClient(hwnd, [&](display::Painter& p, RECT r) {
        display::EditLook look;
        look.text = s.model.Text();
        look.firstShown = s.firstShown;
        look.caret = s.model.Caret();
        look.selStart = s.model.SelStart();
        look.selEnd = s.model.SelEnd();
        look.focused = GetFocus() == hwnd;
        look.readOnly = ReadOnly(hwnd);
        look.enabled = IsWindowEnabled(hwnd);
        p.EditField(r, look);
        if (GetFocus() == hwnd) {
            const RECT text = DisplayLook().FieldText({0, 0, r.Width(), r.Height()});
            SetCaretPos(hwnd, text.left + TextWidth(s.model.Text(), s.firstShown, s.model.Caret()), text.top);
            detail::AccessCaretMoved(hwnd);
        }
    });
}

}  // namespace

std::size_t EditCaret(HWND edit) { return StateOf(edit).model.Caret(); }

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        StateOf(hwnd).model.SetText(cs != nullptr && cs->lpszName != nullptr ? cs->lpszName : "");
        return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT:
        StateOf(hwnd).model.SetText(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
        StateOf(hwnd).firstShown = 0;
        Changed(hwnd);
        return TRUE;
    case WM_GETTEXT: return detail::AnswerGetText(StateOf(hwnd).model.Text(), wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(StateOf(hwnd).model.Text().size());
    case WM_CHAR:
        if (wParam >= 0x20 && wParam != 0x7F && wParam <= 0xFF && !ReadOnly(hwnd)) {
            const char byte = static_cast<char>(wParam);
            if (StateOf(hwnd).model.Replace(std::string_view(&byte, 1))) Changed(hwnd);
        }
        return 0;
    case WM_KEYDOWN: {
        const LRESULT r = KeyDown(hwnd, wParam, lParam);
        if (IsWindow(hwnd)) OfferSelection(hwnd);
        return r;
    }
    case EM_SETSEL: {
        auto& m = StateOf(hwnd).model;
        const long start = static_cast<long>(static_cast<std::intptr_t>(wParam));
        if (start == -1) m.MoveCaretTo(m.Caret(), false);
        else m.Select(start, static_cast<long>(lParam));
        ScrollToCaret(hwnd);
        return 0;
    }
    case EM_GETSEL: {
        const auto& m = StateOf(hwnd).model;
        if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(m.SelStart());
        if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(m.SelEnd());
        return static_cast<LRESULT>((m.SelStart() & 0xFFFF) | ((m.SelEnd() & 0xFFFF) << 16));
    }
    case EM_REPLACESEL:
        if (!ReadOnly(hwnd) && StateOf(hwnd).model.Replace(lParam != 0 ? reinterpret_cast<const char*>(lParam) : ""))
            Changed(hwnd);
        return 0;
    case WM_PASTE: Paste(hwnd); return 0;
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyParent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyParent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        if (!IsWindow(hwnd)) return 0;
        const int x = static_cast<short>(LOWORD(static_cast<WPARAM>(lParam)));
        StateOf(hwnd).model.MoveCaretTo(PositionAt(hwnd, x), KeyIsDown(VK_SHIFT));
        ScrollToCaret(hwnd);
        OfferSelection(hwnd);
        return 0;
    }
    case WM_SIZE: ScrollToCaret(hwnd); return 0;
    case WM_PAINT: Paint(hwnd); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace ui::controls
