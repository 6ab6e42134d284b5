// The conversion run: offers the blocks of one CIF and writes an instruction file for each one accepted.
#pragma once

#include <string_view>

#include "platform/console.h"
#include "platform/files.h"

namespace run {

/// Converts the blocks of the CIF named `cif_name` (the whole name, no trailing blanks); validates
/// the names of every block against the dictionary when `dictionary_check_enabled`.
void convert_cif(std::string_view cif_name, bool dictionary_check_enabled, platform::Console& console,
                 platform::FileSystem& files);

}  // namespace run
