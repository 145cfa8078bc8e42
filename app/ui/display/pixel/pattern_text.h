// A fontconfig pattern as text and back, exactly: every value of every
// element in order, doubles to the last bit, so that a face opened from the
// text is the face opened from the pattern. Needs no configuration loaded.
#pragma once

#include <fontconfig/fontconfig.h>

#include <optional>
#include <string>
#include <string_view>

namespace ui::display {

// One line per value; nullopt when a value has no text (a FreeType face
// object, an unknown type).
std::optional<std::string> PatternText(FcPattern* pattern);
// The pattern the text came from; null when the text is not one.
FcPattern* PatternFromText(std::string_view text);

// Bytes as hex digits and back: a file name may hold any byte but the null,
// which the text never holds.
std::string HexText(std::string_view bytes);
std::optional<std::string> FromHexText(std::string_view hex);

}  // namespace ui::display
