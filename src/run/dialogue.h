// The program's dialogue: the dictionary question, the CIF name, then one conversion.
#pragma once

#include "platform/console.h"
#include "platform/files.h"

namespace run {

/// Runs the whole dialogue; returns when the program is to end.
void run_dialogue(platform::Console& console, platform::FileSystem& files);

}  // namespace run
