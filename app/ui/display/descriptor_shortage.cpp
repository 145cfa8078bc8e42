#include "app/ui/display/descriptor_shortage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ui::display {

std::string DescriptorShortage() {
    const int fd = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return "";
    }
    return errno == EMFILE || errno == ENFILE ? std::strerror(errno) : "";
}

}  // namespace ui::display
