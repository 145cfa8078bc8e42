// The items of a list box: sorted insertion, selection, and the first item
// shown. Sorted order is case-insensitive, then by bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui::controls {

class ListItems {
public:
    explicit ListItems(bool sorted = false) : m_sorted(sorted) {}

    int Add(std::string_view text);  // returns the index it took
    int Insert(int index, std::string_view text);  // -1 appends
    bool Remove(int index);
    void Reset();

    int Count() const { return static_cast<int>(m_items.size()); }
    const std::string& At(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    bool Valid(int index) const { return index >= 0 && index < Count(); }

    int Selected() const { return m_selected; }
    bool Select(int index);  // -1 clears; false for an index out of range
    int Top() const { return m_top; }
    void SetTop(int index, int visibleRows);
    // Scrolls so the selection is shown in `visibleRows` rows.
    void ShowSelected(int visibleRows);

    // Type-ahead: the first item after `after` (going round to the start)
    // whose first byte is `c`, letters in either case; -1 when none is.
    // Typing the same letter again so goes through all that start with it.
    int NextStartingWith(char c, int after) const;

    // Sorted comparison: true when a sorts before b.
    static bool Before(std::string_view a, std::string_view b);

private:
    bool m_sorted;
    std::vector<std::string> m_items;
    int m_selected = -1;
    int m_top = 0;
};

}  // namespace ui::controls
