// The rules of the file names: the typed CIF name and its completion, and the instruction file's
// name from its block. Pure: no file is looked at.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "text/fixed_text.h"

namespace run {

/// A file name as typed, and as formed for an instruction file: 12 characters.
inline constexpr std::size_t file_name_length = 12;
/// Characters of a typed name that count; the rest of the line is dropped.
inline constexpr std::size_t typed_name_length = 255;
/// Characters an old-style name kept before ".cif", and an instruction file's name before ".ins".
inline constexpr std::size_t old_name_length = 8;

/// The typed line as a name: its first 255 characters in lower case, trailing blanks removed.
std::string typed_cif_name(std::string line);

/// The typed name completed with ".cif" when it has no period.
std::string completed_cif_name(const std::string& typed);

/// For a typed name without a period and longer than eight characters, its old form: the first
/// eight characters and ".cif"; nothing otherwise.
std::optional<std::string> old_cif_name(const std::string& typed);

/// The name as "Reading data from" shows it: in a 12-character field when it fits, else whole.
std::string shown_cif_name(std::string_view cif_name);

/// The instruction file of a block: the first eight bytes of its name (no trailing blanks), or
/// fewer where the eighth falls inside a UTF-8 character, and ".ins", in a 12-character field.
text::FixedText<file_name_length> instruction_file_name(std::string_view block_name);

/// A name the file system must not see: it would leave the working directory or hold control codes.
bool is_refused_file_name(std::string_view name);

}  // namespace run
