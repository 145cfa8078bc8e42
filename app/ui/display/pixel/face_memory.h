// The dialog font's face as an earlier run resolved it, kept in the user's
// cache folder (a small file per driver, mode 0600, replaced whole), so
// that a start-up opens it without loading fontconfig's configuration and
// caches. It is trusted only while everything the resolution depended on
// is as it was: the request with the driver's defaults, the environment
// fontconfig reads, each configuration file and folder it loaded, the font
// folders and the face's own file (path, device, inode, size, mtime).
#pragma once

#include <fontconfig/fontconfig.h>

#include <string>
#include <string_view>

namespace ui::display {

class FaceMemory {
public:
    // kind names the driver's faces; request is the dialog font's request
    // with the driver's own defaults added, nothing from the configuration.
    FaceMemory(std::string_view kind, FcPattern* request);

    // The prepared pattern remembered for the request, the caller's; null
    // when there is none or anything it depends on changed.
    FcPattern* Recall() const;
    // What fontconfig resolved for the request, its configuration loaded.
    // Nothing is kept when the pattern or the folder cannot be written.
    void Remember(FcPattern* prepared) const;

private:
    std::string m_path;
    std::string m_want;  // the request and environment, as text
};

}  // namespace ui::display
