// POSIX systems: no text mode, and a terminal window stays open when the program ends.
#include "platform/console_window.h"

namespace platform {

void use_binary_standard_streams() {}

bool alone_in_console_window() { return false; }

void keep_window_open_until_read(Console&) {}

}  // namespace platform
