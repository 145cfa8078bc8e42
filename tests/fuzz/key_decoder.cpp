// The terminal's key decoder fed random bytes in random pieces: it decodes
// them alike however they are cut, holds nothing back once the input has
// stopped, gives text only as valid UTF-8, and never loses a later key;
// with no key strings of a terminal's own, with those of terminals whose
// keys are not xterm's, or with strings cut from the bytes themselves, so
// that listed strings and xterm's forms overlap in every way.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ui/display/tty/key_decoder.h"
#include "app/ui/display/virtual_keys.h"
#include "tests/fuzz/report.h"
#include "tests/fuzz/utf8_oracle.h"

namespace {

using ui::display::InputEvent;
using ui::display::KeyDecoder;
using ui::display::TerminalKey;
using fuzz_oracle::Quoted;
using fuzz_oracle::ValidUtf8;
using fuzz_report::Check;

std::string Describe(const InputEvent& e) {
    return std::to_string(static_cast<int>(e.kind)) + ":" + std::to_string(e.vk) + ":" + std::to_string(e.shift) +
           std::to_string(e.ctrl) + std::to_string(e.alt) + ":" + std::to_string(e.wheel) + ":" +
           std::to_string(e.pt.x) + "," + std::to_string(e.pt.y) + ":" + Quoted(e.text);
}

std::vector<std::string> Drain(KeyDecoder& d) {
    std::vector<std::string> out;
    for (InputEvent e; d.Take(e);) {
        Check(ValidUtf8(e.text), "an event's text is not valid UTF-8");
        Check(e.pt.x >= 0 && e.pt.y >= 0, "a mouse report off the screen");
        out.push_back(Describe(e));
    }
    return out;
}

TerminalKey Listed(std::string bytes, unsigned vk, bool shift, bool ctrl) {
    TerminalKey k;
    k.bytes = std::move(bytes);
    k.vk = vk;
    k.shift = shift;
    k.ctrl = ctrl;
    return k;
}

// Strings as urxvt's and the Linux console's entries list them.
std::vector<TerminalKey> DescribedKeys() {
    using namespace ui::display::keys;
    return {Listed("\x1b[7$", VK_HOME, true, false), Listed("\x1b[8$", VK_END, true, false),
            Listed("\x1b[d", VK_LEFT, true, false),  Listed("\x1b[c", VK_RIGHT, true, false),
            Listed("\x1bOd", VK_LEFT, false, true),  Listed("\x1bOc", VK_RIGHT, false, true),
            Listed("\x1b[2^", VK_INSERT, false, true), Listed("\x1b[2$", VK_INSERT, true, false),
            Listed("\x1b[7~", VK_HOME, false, false), Listed("\x1b[7@", VK_HOME, true, true),
            Listed("\x1b\t", VK_TAB, true, false),    Listed("\x1b[[A", VK_F1, false, false),
            Listed("\x1b[M", VK_F1, false, false),   Listed("\x1b", VK_HOME, false, false),
            Listed("q", 'Q', false, true)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool utf8 = in.ConsumeBool();
    std::vector<std::size_t> cuts;
    for (int n = in.ConsumeIntegralInRange(0, 8); n > 0; --n) cuts.push_back(in.ConsumeIntegralInRange<std::size_t>(0, 64));
    const int table = in.ConsumeIntegralInRange(0, 2);
    std::vector<std::pair<std::size_t, std::size_t>> listedCuts;  // start, length
    for (int n = table == 2 ? in.ConsumeIntegralInRange(1, 6) : 0; n > 0; --n)
        listedCuts.emplace_back(in.ConsumeIntegralInRange<std::size_t>(0, 64), in.ConsumeIntegralInRange<std::size_t>(1, 12));
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    std::vector<TerminalKey> keys;
    if (table == 1) keys = DescribedKeys();
    for (const auto& [start, length] : listedCuts) {
        // A piece of the bytes, from an Esc, so that the input holds it.
        const std::size_t from = std::min(start, bytes.size());
        std::string cut = bytes.substr(from, length);
        if (cut.empty() || cut[0] != '\x1b') cut.insert(0, 1, '\x1b');
        keys.push_back(Listed(std::move(cut), static_cast<unsigned>(keys.size() % 3 == 0 ? 'K' : 0x24 + keys.size() % 4),
                              keys.size() % 2 == 0, keys.size() % 3 == 1));
    }
    fuzz_report::Step() = "decoding " + Quoted(bytes) + (utf8 ? " as UTF-8" : " in the C locale") + " with " +
                          std::to_string(keys.size()) + " listed key strings";

    KeyDecoder whole(utf8, keys);
    whole.Feed(bytes);
    whole.InputStopped();
    Check(!whole.Waiting(), "bytes held back after the input stopped");
    const std::vector<std::string> expected = Drain(whole);

    // The same bytes in pieces, none of them waiting for the delay.
    KeyDecoder pieces(utf8, keys);
    std::vector<std::string> got;
    std::size_t at = 0;
    for (std::size_t cut : cuts) {
        const std::size_t n = std::min(cut, bytes.size() - at);
        pieces.Feed(std::string_view(bytes).substr(at, n));
        at += n;
        for (std::string& e : Drain(pieces)) got.push_back(std::move(e));
    }
    pieces.Feed(std::string_view(bytes).substr(at));
    pieces.InputStopped();
    for (std::string& e : Drain(pieces)) got.push_back(std::move(e));
    Check(got == expected, "cutting the bytes into pieces changed what they decode to");

    // Once the input has stopped, the next key is that key, whatever came before.
    whole.Feed("q");
    const std::vector<std::string> next = Drain(whole);
    InputEvent q;
    q.vk = 'Q';
    q.text = "q";
    Check(next.size() == 1 && next[0] == Describe(q), "a key typed after the input stopped was lost or changed");
    return 0;
}
