// The conversion run: offers the blocks of one CIF and writes an instruction file for each one accepted.
#pragma once

#include <string_view>

#include "platform/files.h"
#include "platform/message_sink.h"
#include "run/questions.h"

namespace run {

/// Converts the blocks of the CIF named `cif_name` (the whole name, no trailing blanks); validates
/// the names of every block against the dictionary when `dictionary_check_enabled`. Asks whether
/// to use each block and whether to overwrite through `questions`; every other word goes to `messages`.
void convert_cif(std::string_view cif_name, bool dictionary_check_enabled, Questions& questions,
                 platform::MessageSink& messages, platform::FileSystem& files);

}  // namespace run
