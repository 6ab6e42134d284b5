// The two ways the program ends at once, wherever it is: both are caught in main.
#pragma once

namespace platform {

/// Thrown after a fatal reader error has written its two records; main writes the stop line.
struct FatalStop {};

/// Thrown when no reply line can be read at a prompt; the console has already written "\n".
struct InputEnded {};

}  // namespace platform
