#include "app/ui/display/pixel/bidi.h"

#include <dlfcn.h>
#include <fribidi.h>

#include <vector>

#include "app/ui/display/pixel/dl_bind.h"

namespace ui::display {

namespace {

struct FriBidi {
    decltype(&fribidi_get_bidi_types) bidiTypes = nullptr;
    decltype(&fribidi_get_bracket_types) bracketTypes = nullptr;
    decltype(&fribidi_get_par_embedding_levels_ex) levels = nullptr;
    decltype(&fribidi_get_joining_types) joiningTypes = nullptr;
    decltype(&fribidi_join_arabic) join = nullptr;
    decltype(&fribidi_shape) shape = nullptr;
    decltype(&fribidi_reorder_line) reorder = nullptr;
    bool Loaded() const { return bidiTypes && bracketTypes && levels && joiningTypes && join && shape && reorder; }
};

const FriBidi& LoadFriBidi() {
    static const FriBidi fribidi = [] {
        FriBidi f;
        if (void* lib = dlopen("libfribidi.so.0", RTLD_NOW | RTLD_LOCAL)) {
            Bind(lib, f.bidiTypes, "fribidi_get_bidi_types");
            Bind(lib, f.bracketTypes, "fribidi_get_bracket_types");
            Bind(lib, f.levels, "fribidi_get_par_embedding_levels_ex");
            Bind(lib, f.joiningTypes, "fribidi_get_joining_types");
            Bind(lib, f.join, "fribidi_join_arabic");
            Bind(lib, f.shape, "fribidi_shape");
            Bind(lib, f.reorder, "fribidi_reorder_line");
        }
        return f;
    }();
    return fribidi;
}

// Bidi types and resolved levels of a paragraph laid out left to right.
struct Paragraph {
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiLevel> levels;
    FriBidiParType direction = FRIBIDI_PAR_LTR;
};

bool Resolve(const FriBidi& f, const std::u32string& text, Paragraph& p) {
    if (!f.Loaded() || text.empty()) return false;
    const auto len = static_cast<FriBidiStrIndex>(text.size());
    const auto* str = reinterpret_cast<const FriBidiChar*>(text.data());
    p.types.resize(text.size());
    p.levels.resize(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    f.bidiTypes(str, len, p.types.data());
    f.bracketTypes(str, len, p.types.data(), brackets.data());
    return f.levels(p.types.data(), brackets.data(), len, &p.direction, p.levels.data()) != 0;
}

}  // namespace

std::vector<unsigned char> EmbeddingLevels(const std::u32string& text) {
    Paragraph p;
    if (!Resolve(LoadFriBidi(), text, p)) return {};
    return {p.levels.begin(), p.levels.end()};
}

bool HasRightToLeft(const std::u32string& text) {
    for (const char32_t c : text)
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
            (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF))
            return true;
    return false;
}

void ToReadingOrder(std::u32string& text) {
    const FriBidi& f = LoadFriBidi();
    Paragraph p;
    if (!Resolve(f, text, p)) return;
    const auto len = static_cast<FriBidiStrIndex>(text.size());
    auto* str = reinterpret_cast<FriBidiChar*>(text.data());
    std::vector<FriBidiArabicProp> joining(text.size());
    f.joiningTypes(str, len, joining.data());
    f.join(p.types.data(), len, p.levels.data(), joining.data());
    // A reversed run keeps its marks before their letter: Arabic fonts draw
    // a mark to the right of the pen, over the letter drawn next.
    const FriBidiFlags flags = FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAG_SHAPE_ARAB_PRES |
                               FRIBIDI_FLAG_SHAPE_ARAB_LIGA;
    f.shape(flags, p.levels.data(), len, joining.data(), str);
    if (f.reorder(flags, p.types.data(), len, 0, p.direction, p.levels.data(), str, nullptr) == 0) return;
    // A lam-alef ligature leaves a filler where its second letter was.
    std::erase(text, U'\uFEFF');
}

}  // namespace ui::display
