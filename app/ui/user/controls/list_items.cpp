#include "app/ui/user/controls/list_items.h"

#include <algorithm>

namespace ui::controls {

namespace {

unsigned char Fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

}  // namespace

bool ListItems::Before(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (Fold(a[i]) != Fold(b[i])) return Fold(a[i]) < Fold(b[i]);
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;  // equal but for case: by bytes
}

int ListItems::NextStartingWith(char c, int after) const {
    const int n = Count();
    if (n == 0) return -1;
    if (after < 0 || after >= n) after = n - 1;
    for (int step = 1; step <= n; ++step) {
        const int i = (after + step) % n;
        if (!At(i).empty() && Fold(At(i).front()) == Fold(c)) return i;
    }
    return -1;
}

int ListItems::Add(std::string_view text) {
    if (!m_sorted) return Insert(-1, text);
    const auto at = std::upper_bound(m_items.begin(), m_items.end(), text,
                                     [](std::string_view t, const std::string& item) { return Before(t, item); });
    return Insert(static_cast<int>(at - m_items.begin()), text);
}

int ListItems::Insert(int index, std::string_view text) {
    if (index < 0 || index > Count()) index = Count();
    m_items.insert(m_items.begin() + index, std::string(text));
    if (m_selected >= index) ++m_selected;
    return index;
}

bool ListItems::Remove(int index) {
    if (!Valid(index)) return false;
    m_items.erase(m_items.begin() + index);
    if (m_selected == index) m_selected = -1;
    else if (m_selected > index) --m_selected;
    if (m_top >= Count()) m_top = std::max(0, Count() - 1);
    return true;
}

void ListItems::Reset() {
    m_items.clear();
    m_selected = -1;
    m_top = 0;
}

bool ListItems::Select(int index) {
    if (index == -1) {
        m_selected = -1;
        return true;
    }
    if (!Valid(index)) return false;
    m_selected = index;
    return true;
}

void ListItems::SetTop(int index, int visibleRows) {
    const int maxTop = std::max(0, Count() - std::max(1, visibleRows));
    m_top = std::clamp(index, 0, maxTop);
}

void ListItems::ShowSelected(int visibleRows) {
    if (m_selected < 0) return;
    visibleRows = std::max(1, visibleRows);
    if (m_selected < m_top) m_top = m_selected;
    else if (m_selected >= m_top + visibleRows) m_top = m_selected - visibleRows + 1;
}

}  // namespace ui::controls
