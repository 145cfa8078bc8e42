// The width of a code point on a terminal, as one idea shared by every
// driver and the edit: the C library's wcwidth in a UTF-8 locale.
#pragma once

namespace ui::text {

// -1 for what wcwidth calls unprintable (controls, surrogates, unassigned
// code points), 0 for a mark drawn over the character before it, else the
// columns taken, 1 or 2. The same whatever locale the process runs in.
int CodePointWidth(char32_t cp);

// A format character (Unicode general category Cf): invisible, so shown
// escaped lest a name look like another.
bool IsFormatChar(char32_t cp);

}  // namespace ui::text
