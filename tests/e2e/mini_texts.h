// The shared mini structure (fixtures/mini.cif and mini.ins) under any block name, and the
// console's texts around it, for building the expected side of generated runs.
#pragma once

#include <cstddef>
#include <string>

namespace e2e {

// --- Text helpers ---

/// `text` cut or padded with spaces to `width`.
std::string field(const std::string& text, std::size_t width);
/// `value` right-aligned in `width`.
std::string right(int value, std::size_t width);
std::string repeat(const std::string& text, int times);
/// `text` with its one occurrence of `from` replaced; a missing piece is a fault of the test itself.
std::string with(std::string text, const std::string& from, const std::string& to);

// --- The mini structure and what it converts to ---

// Pieces of mini.cif that cases replace.
inline const std::string operators_piece = "'x, y, z'\n'-x, -y, -z'\n";
inline const std::string formula_piece = "'C2 H4 O'";
inline const std::string atoms_piece =
    "C1 0.1 0.2 0.3 0.02\n"
    "O1 0.5 -0.25 0.75 0.03\n"
    "H1A 0.111 0.222 0.333 ?\n";
// Pieces of mini.ins that cases replace.
inline const std::string sfac_unit_piece =
    "SFAC     C    H    O \n"
    "UNIT       4    8    2\n";
inline const std::string atom_records_piece =
    "C1      1    .10000    .20000    .30000  11.00000    .02000\n"
    "O1      3    .50000   -.25000    .75000  11.00000    .03000\n"
    "H1A     2    .11100    .22200    .33300  11.00000    .05000\n";

/// The items of mini.cif, without its data_ line.
std::string block_body();
/// mini.cif as the block `name`.
std::string good_block(const std::string& name);
/// The instruction file of good_block(name).
std::string good_ins(const std::string& name);

// --- The console ---

inline const std::string dictionary_prompt = "Enable CIF dictionary check ? Y/N [N] :";
inline const std::string name_prompt = "Enter name of CIF (extension .CIF assumed) :";
inline const std::string overwrite_prompt = "Target .INS file already exists. Overwrite? Y/N [Y]:";
inline const std::string no_more = "No (more) data_ statement(s) found\n";
inline const std::string formula_listing = "Chemical formula::\nC   2.00:  H   4.00:  O   1.00: \n";

/// The run's opening lines: the name read, in its 12-character field when it fits, else whole.
std::string reading(const std::string& cif_name);
/// Both prompts answered (validation off, the name typed) and the run's opening lines.
std::string opening(const std::string& cif_name);
std::string offer(const std::string& block);
std::string written(const std::string& file_name);
/// The block offered, accepted and converted as good_block(name) is.
std::string good_console(const std::string& name);
/// The two records of a fatal reader error: location and message.
std::string fatal_records(const std::string& file_name, const std::string& block, int line, const std::string& message);
/// The fatal stop of the reader: location record, message record, stop line.
std::string fatal(const std::string& cif_name, const std::string& block, int line, const std::string& message);
/// The replies: validation off, the name, then one empty line for each further prompt.
std::string replies_for(const std::string& typed_name, int further = 20);

}  // namespace e2e
