// The edit's text model and the list box's item model under random key and
// paste sequences, each step checked against what it must have done.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/user/controls/edit_text.h"
#include "app/ui/user/controls/list_items.h"
#include "tests/fuzz/report.h"
#include "tests/fuzz/text_source.h"
#include "tests/fuzz/utf8_oracle.h"

namespace {

using ui::controls::EditText;
using ui::controls::ListItems;
using fuzz_oracle::OnBoundary;
using fuzz_oracle::Quoted;
using fuzz_oracle::ValidUtf8;
using fuzz_report::Check;
using fuzz_text::SomeText;



class EditCheck {
public:
    void Step(FuzzedDataProvider& in) {
        const std::string before = m.Text();
        const std::size_t start = m.SelStart(), end = m.SelEnd(), caret = m.Caret();
        const bool extend = in.ConsumeBool();
        const int op = in.ConsumeIntegralInRange(0, 11);
        fuzz_report::Step() = "edit operation " + std::to_string(op) + (extend ? " extending" : "") + " on " +
                              Quoted(before) + " caret " + std::to_string(caret) + " selection " +
                              std::to_string(start) + "-" + std::to_string(end);
        switch (op) {
        case 0: {  // typing or pasting
            const std::string typed = SomeText(in);
            fuzz_report::Step() += " typing " + Quoted(typed);
            const bool changed = m.Replace(typed);
            const std::string line = typed.substr(0, typed.find_first_of("\r\n"));
            Check(m.Text().size() + (end - start) >= before.size(), "replacing removed more than the selection");
            const std::size_t inserted = m.Text().size() + (end - start) - before.size();
            Check(m.Text().compare(0, start, before, 0, start) == 0 &&
                      m.Text().compare(start + inserted, std::string::npos, before, end) == 0,
                  "replacing changed text outside the selection");
            Check(line.compare(0, inserted, m.Text(), start, inserted) == 0 && inserted <= line.size(),
                  "inserted text is not a prefix of the typed line");
            Check(OnBoundary(line, inserted), "the typed text was cut inside a character");
            Check(m.Text().size() <= std::max(m.Limit(), before.size()), "the text grew past its limit");
            Check(changed || m.Text() == before, "a change not reported");
            if (ValidUtf8(before) && ValidUtf8(typed)) Check(ValidUtf8(m.Text()), "valid text became invalid");
            break;
        }
        case 1:
        case 2: {  // Backspace and Delete
            const bool back = in.ConsumeBool();
            const bool changed = back ? m.Backspace() : m.Delete();
            const std::size_t removed = before.size() - m.Text().size();
            Check(m.Text().size() <= before.size(), "a deletion added text");
            Check(!back || start != end || removed <= caret, "Backspace removed more than lay before the caret");
            const std::size_t from = start != end ? start : back ? caret - removed : caret;
            Check(changed == (removed > 0), "change reported wrongly");
            Check(changed || (start == end && (back ? caret == 0 : caret == before.size())),
                  "nothing deleted where there was something to delete");
            Check(start == end || removed == end - start, "a deletion with a selection removed other than it");
            Check(m.Text() == before.substr(0, from) + before.substr(from + removed), "deleted elsewhere than the caret");
            Check(OnBoundary(before, from) && OnBoundary(before, from + removed), "deleted part of a character");
            if (ValidUtf8(before)) Check(ValidUtf8(m.Text()), "valid text became invalid");
            break;
        }
        case 3:
        case 4:
        case 5:
        case 6: {  // arrows, Home and End
            const int key = in.ConsumeIntegralInRange(0, 3);
            const std::size_t anchor = caret == start ? end : start;
            if (key == 0) m.Left(extend);
            else if (key == 1) m.Right(extend);
            else if (key == 2) m.Home(extend);
            else m.End(extend);
            Check(m.Text() == before, "moving changed the text");
            if (extend) {
                Check((m.Caret() == m.SelStart() ? m.SelEnd() : m.SelStart()) == anchor, "extending moved the anchor");
            } else {
                Check(!m.HasSelection(), "moving without Shift kept a selection");
            }
            if (key == 2) Check(m.Caret() == 0, "Home not at the start");
            if (key == 3) Check(m.Caret() == before.size(), "End not at the end");
            if (key == 0 && !(start != end && !extend)) Check(m.Caret() < caret || caret == 0, "Left did not move");
            if (key == 1 && !(start != end && !extend))
                Check(m.Caret() > caret || caret == before.size(), "Right did not move");
            if (start != end && !extend && key < 2) Check(m.Caret() == (key == 0 ? start : end), "collapsed elsewhere");
            break;
        }
        case 7:
        case 8: {  // selecting by the program or the mouse
            const long s = in.ConsumeIntegralInRange<long>(-1, static_cast<long>(before.size()) + 2);
            const long e = in.ConsumeIntegralInRange<long>(-1, static_cast<long>(before.size()) + 2);
            fuzz_report::Step() += " to " + std::to_string(s) + "-" + std::to_string(e);
            if (in.ConsumeBool()) m.Select(s, e);
            else m.MoveCaretTo(static_cast<std::size_t>(e < 0 ? 0 : e), extend);
            Check(m.Text() == before, "selecting changed the text");
            break;
        }
        case 9: m.SetLimit(in.ConsumeIntegralInRange<std::size_t>(0, 40)); break;
        case 10: {
            const std::string text = SomeText(in);
            m.SetText(text);
            Check(m.Text() == text && m.Caret() == 0 && !m.HasSelection(), "setting the text");
            break;
        }
        default: {
            const std::string selected = m.Selected();
            Check(selected == before.substr(start, end - start), "the selected text");
            break;
        }
        }
        fuzz_report::Step() += " gives " + Quoted(m.Text()) + " caret " + std::to_string(m.Caret()) + " selection " +
                  std::to_string(m.SelStart()) + "-" + std::to_string(m.SelEnd());
        Check(m.SelStart() <= m.SelEnd() && m.SelEnd() <= m.Text().size(), "selection outside the text");
        Check(OnBoundary(m.Text(), m.Caret()) && OnBoundary(m.Text(), m.SelStart()) &&
                  OnBoundary(m.Text(), m.SelEnd()),
              "caret or selection inside a character");
        Check(m.Limit() > 0, "no limit");
    }

private:
    EditText m;
};

class ListCheck {
public:
    explicit ListCheck(bool sorted) : m_sorted(sorted), m(sorted) {}

    void Step(FuzzedDataProvider& in) {
        const int rows = in.ConsumeIntegralInRange(-1, 6);
        const int count = m.Count();
        int selected = m.Selected();  // where the selection must be after the step
        switch (in.ConsumeIntegralInRange(0, 6)) {
        case 0:
        case 1: {
            const std::string text = SomeText(in);
            // A sorted list takes items only in order; an unsorted one also at an index.
            const int index = in.ConsumeIntegralInRange(-2, count + 1);
            const bool add = m_sorted || in.ConsumeBool();
            const int at = add ? m.Add(text) : m.Insert(index, text);
            Check(m.Valid(at) && m.At(at) == text, "an added item is not where it was said to be");
            if (!m_sorted) Check(at == (add || index < 0 || index > count ? count : index), "inserted elsewhere");
            m_items.insert(m_items.begin() + at, text);
            if (selected >= at) ++selected;
            break;
        }
        case 2: {
            const int index = in.ConsumeIntegralInRange(-1, count);
            const bool valid = m.Valid(index);
            Check(m.Remove(index) == valid, "removal of an index");
            if (valid) {
                m_items.erase(m_items.begin() + index);
                if (selected == index) selected = -1;
                else if (selected > index) --selected;
            }
            break;
        }
        case 3:
            m.Reset();
            m_items.clear();
            selected = -1;
            Check(m.Top() == 0, "top index after a reset");
            break;
        case 4: {
            const int index = in.ConsumeIntegralInRange(-2, count + 1);
            const bool ok = m.Select(index);
            Check(ok == (index == -1 || m.Valid(index)), "selecting an index");
            if (ok) selected = index;
            break;
        }
        case 5: {
            const int index = in.ConsumeIntegralInRange(-3, count + 3);
            m.SetTop(index, rows);
            Check(m.Top() == std::clamp(index, 0, std::max(0, count - std::max(1, rows))), "top index");
            break;
        }
        default:
            m.ShowSelected(rows);
            if (selected >= 0)
                Check(selected >= m.Top() && selected < m.Top() + std::max(1, rows), "selection not shown");
            break;
        }
        Check(m.Selected() == selected, "the selection moved to another item");
        Check(m.Top() >= 0 && (m.Top() < m.Count() || m.Top() == 0), "top index out of range");
        Check(m.Count() == static_cast<int>(m_items.size()), "count");
        for (int i = 0; i < m.Count(); ++i)
            Check(m.At(i) == m_items[static_cast<std::size_t>(i)], "items lost, changed or moved");
        for (int i = 1; m_sorted && i < m.Count(); ++i)
            Check(!ListItems::Before(m.At(i), m.At(i - 1)), "sorted list out of order");
    }

private:
    bool m_sorted;
    ListItems m;
    std::vector<std::string> m_items;  // what the list must hold, in order
};

// The sorted order is a strict weak order, or a sorted insert may misplace.
void CheckOrder(FuzzedDataProvider& in) {
    const std::string a = SomeText(in), b = SomeText(in), c = SomeText(in);
    using L = ListItems;
    Check(!L::Before(a, a), "an item sorts before itself");
    Check(!(L::Before(a, b) && L::Before(b, a)), "two items each sort before the other");
    Check(!(L::Before(a, b) && L::Before(b, c)) || L::Before(a, c), "sorting is not transitive");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: {
        EditCheck edit;
        while (in.remaining_bytes() > 0) edit.Step(in);
        break;
    }
    case 1:
    case 2: {
        ListCheck list(in.ConsumeBool());
        while (in.remaining_bytes() > 0) list.Step(in);
        break;
    }
    default: CheckOrder(in); break;
    }
    return 0;
}
