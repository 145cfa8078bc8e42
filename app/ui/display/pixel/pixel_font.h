// One font face at the dialog's size, as a pixel driver opened it: what
// the shared text layout asks of it (which characters it has, how far each
// advances, the FreeType face HarfBuzz shapes with) and its line's metrics.
// Each driver opens its faces in its own way from a fontconfig pattern:
// X11 through Xft, the memory-buffer renderer with FreeType itself.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace ui::display {

class PixelFont {
public:
    virtual ~PixelFont() = default;
    virtual bool Has(char32_t cp) = 0;
    // How far the pen moves after cp, in whole device pixels.
    virtual int Advance(char32_t cp) = 0;
    virtual int Ascent() const = 0;
    virtual int Descent() const = 0;
    // The face with the font's size set, for shaping; null if it has none.
    // Held until UnlockFace.
    virtual FT_Face LockFace() = 0;
    virtual void UnlockFace() = 0;
};

// How a driver opens the faces fontconfig chose.
class FontOpener {
public:
    virtual ~FontOpener() = default;
    // The driver's defaults, added to the dialog font's request after the
    // configuration's own substitutions.
    virtual void Substitute(FcPattern* query) = 0;
    // A font for a pattern fontconfig prepared; takes the pattern. Null
    // when the face cannot be opened.
    virtual std::unique_ptr<PixelFont> Open(FcPattern* prepared) = 0;
    // The name its remembered dialog face is kept under (FaceMemory); null
    // for none.
    virtual const char* MemoryName() const { return nullptr; }
};

}  // namespace ui::display
