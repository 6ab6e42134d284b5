// The ways the program ends at once, wherever it is: all are caught in main.
#pragma once

namespace platform {

/// Thrown after a fatal reader error has written its two records; main writes the stop line.
struct FatalStop {};

/// Thrown when no reply line can be read at a prompt; the console has already written "\n".
struct InputEnded {};

/// Thrown when a file to be read does not fit in memory; its message has been written.
struct NotEnoughMemory {};

}  // namespace platform
