// The console window the program runs in, where the system has such windows.
#pragma once

#include "platform/console.h"

namespace platform {

/// Puts stdin and stdout in binary mode where the system has a text mode, so that the console bytes
/// are those of every system ("\n" line ends).
void use_binary_standard_streams();

/// True when the program is the only process attached to its console window and reads its
/// replies from it: started from the file manager, the window closes as soon as it ends.
bool alone_in_console_window();

/// When alone_in_console_window(): writes the prompt " Press Enter to close this window." and
/// reads one reply line (end of input counts as the reply), so that the last messages can be read.
void keep_window_open_until_read(Console& console);

}  // namespace platform
