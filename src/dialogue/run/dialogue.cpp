// The program's dialogue (placeholder until the conversion run lands).
#include "dialogue/run/dialogue.h"

void run_dialogue(platform::Console&, platform::FileSystem&) {}
