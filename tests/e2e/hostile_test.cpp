// Hostile input through the real binary: files a crystallographer may feed the program by accident,
// files at and beyond every table limit, and users who stop answering. Each case is generated here,
// run with a time bound, and checked for the exact console transcript and every file left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "run_binary.h"
#include "support/scoped_temp_dir.h"
#include "support/text_lines.h"

namespace {

using namespace std::string_literals;
using test_support::read_file;
using test_support::write_file;
using Files = std::map<std::string, std::string>;

// --- Texts -----------------------------------------------------------------------------------

std::string field(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, std::min(text.size(), width));
  out.resize(width, ' ');
  return out;
}

std::string right(int value, std::size_t width) {
  const std::string digits = std::to_string(value);
  return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// `text` with its one occurrence of `from` replaced; a missing piece is a fault of the test itself.
std::string with(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
    ADD_FAILURE() << "fixture piece not found exactly once: " << from;
    return text;
  }
  return text.replace(at, from.size(), to);
}

// The stem followed by the number, as in C12 (appended, which keeps gcc's -Wrestrict quiet).
std::string numbered(std::string stem, int number) { return stem.append(std::to_string(number)); }

// Number of the line that the next appended text starts on.
int next_line(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1; }

// --- A complete block and what it converts to ----------------------------------------------

const std::string operators_piece = "'x, y, z'\n'-x, -y, -z'\n";
const std::string formula_piece = "'C2 H4 O'";
const std::string atoms_piece =
    "C1 0.1 0.2 0.3 0.02\n"
    "O1 0.5 -0.25 0.75 0.03\n"
    "H1A 0.111 0.222 0.333 ?\n";

// The items of a small complete structure, without its data_ line.
std::string block_body() {
  return "_symmetry_space_group_name_H-M   'P -1'\n"
         "loop_\n"
         "_symmetry_equiv_pos_as_xyz\n" +
         operators_piece +
         "_cell_length_a   5.1234(5)\n"
         "_cell_length_b   6.2(1)\n"
         "_cell_length_c   7.35\n"
         "_cell_angle_alpha   90\n"
         "_cell_angle_beta    101.23(2)\n"
         "_cell_angle_gamma   90\n"
         "_cell_formula_units_Z   2\n"
         "_diffrn_radiation_wavelength  1.54178\n"
         "_chemical_formula_sum  " +
         formula_piece +
         "\n"
         "loop_\n"
         "_atom_site_label\n"
         "_atom_site_fract_x\n"
         "_atom_site_fract_y\n"
         "_atom_site_fract_z\n"
         "_atom_site_U_iso_or_equiv\n" +
         atoms_piece;
}

std::string good_block(const std::string& name) { return "data_" + name + "\n" + block_body(); }

const std::string sfac_unit_piece =
    "SFAC     C    H    O \n"
    "UNIT       4    8    2\n";
const std::string atom_records_piece =
    "C1      1    .10000    .20000    .30000  11.00000    .02000\n"
    "O1      3    .50000   -.25000    .75000  11.00000    .03000\n"
    "H1A     2    .11100    .22200    .33300  11.00000    .05000\n";

// The instruction file of good_block(name).
std::string good_ins(const std::string& name) {
  return field("TITL    " + name + " in space group " + field("P -1", 32), 80) +
         "\n"
         "CELL    1.54178   5.1234   6.2000   7.3500   90.000  101.230   90.000\n"
         "ZERR    2          .0005    .1000    .0000     .000     .020     .000\n"
         "LATT    1\n" +
         sfac_unit_piece + atom_records_piece +
         "HKLF    4\n"
         "END\n";
}

// --- The console ---------------------------------------------------------------------------

const std::string dictionary_prompt = "Enable CIF dictionary check ? Y/N [N] :";
const std::string name_prompt = "Enter name of CIF (extension .CIF assumed) :";
const std::string overwrite_prompt = "Target .INS file already exists. Overwrite? Y/N [Y]:";
const std::string no_more = "No (more) data_ statement(s) found\n";
const std::string formula_listing = "Chemical formula::\nC   2.00:  H   4.00:  O   1.00: \n";

// Both prompts answered (validation off, the name typed) and the run's opening lines.
std::string opening(const std::string& cif_name) {
  return dictionary_prompt + name_prompt + "\nReading data from " + field(cif_name, 12) + "\n\n";
}

std::string offer(const std::string& block) { return "\nUse the data in block " + block + " ? Y/N [Y]:"; }

std::string written(const std::string& file_name) {
  return "\n>> KAVEL format file " + upper(field(file_name, 12)) + " written.\n";
}

// The block offered, accepted and converted as good_block(name) is.
std::string good_console(const std::string& name) { return offer(name) + formula_listing + written(name + ".ins"); }

// The fatal stop of the reader: location record, message record, stop line.
std::string fatal(const std::string& cif_name, const std::string& block, int line, const std::string& message) {
  return "PELMAR error in  " + cif_name + "  data_" + block + "    line" + right(line, 5) + "\n" + message +
         "\nStop - Program terminated.\n";
}

std::string cut_warning(int line) { return "Warning: line " + std::to_string(line) + " cut to 2048 characters\n"; }

// The formula failure report: an empty line, the 27-character message field, the 80-character formula.
std::string formula_failure(const std::string& message, const std::string& compacted) {
  std::string lines = "\n";
  lines += field(message, 27).substr(1);
  return lines + field(compacted, 80) + "\n";
}

// The replies: validation off, the name, then one line for each further prompt.
std::string replies_for(const std::string& typed_name, int further = 20) {
  return "\n" + typed_name + "\n" + repeat("\n", further);
}

// --- Generated files ------------------------------------------------------------------------

// Bytes of every value but the quotes and ";" (which would open strings and text fields), NUL
// bytes often, a line end every 100 bytes, and no "data_" anywhere.
std::string binary_bytes() {
  std::string bytes;
  std::uint32_t state = 12345;
  while (bytes.size() < 8192) {
    state = state * 1103515245u + 12345u;
    char c = static_cast<char>((state >> 16) & 0xff);
    if (c == '\'' || c == '"' || c == ';') c = '\0';
    bytes += bytes.size() % 7 == 0 ? '\0' : c;
    if (bytes.size() % 100 == 99) bytes += '\n';
  }
  return bytes;
}

// Loops and names enough to bring good_block to exactly 500 names and 50 loops, one loop of 20.
std::string names_to_the_limits() {
  std::string text;
  auto add_loop = [&text](const std::string& stem, int names) {
    text += "loop_\n";
    for (int n = 1; n <= names; ++n) text += numbered("_" + stem + "_", n) + "\n";
    for (int n = 1; n <= names; ++n) text += numbered(n == 1 ? "" : " ", n);
    text += "\n";
  };
  add_loop("wide", 20);
  for (int l = 1; l <= 46; ++l) add_loop(numbered("ten", l), 10);
  add_loop("four", 4);
  return text;  // 484 names in 48 loops; good_block has 16 names in 2 loops
}

std::string atom_rows(int count) {
  std::string rows;
  for (int k = 1; k <= count; ++k) rows += numbered("C", k) + " 0.1 0.2 0.3 0.02\n";
  return rows;
}

const std::vector<std::string> thirty_symbols = {"C",  "H",  "O",  "N",  "S",  "P",  "B",  "F",  "K",  "V",
                                                 "W",  "Y",  "U",  "I",  "D",  "T",  "Ag", "Al", "Ar", "As",
                                                 "Au", "Ba", "Be", "Bi", "Br", "Ca", "Cd", "Ce", "Cl", "Co"};

std::string atom_type_loop(int count) {
  std::string text = "loop_\n_atom_type_symbol\n_atom_type_number_in_cell\n";
  for (int k = 1; k <= count; ++k) {
    const std::string symbol = k <= 30 ? thirty_symbols[static_cast<std::size_t>(k - 1)] : "Zn";
    text += symbol + " " + std::to_string(k) + "\n";
  }
  return text;
}

std::string nested_formula(int levels) { return repeat("(", levels) + "C H2" + repeat(")", levels); }

// 31 distinct elements in 76 characters.
const std::string thirty_one_elements = "B C D F H I K N O P S T U V W Y Ag Al Ar As Au Ba Be Bi Br Ca Cd Ce Cl Co Cr";

// --- The cases ------------------------------------------------------------------------------

struct HostileCase {
  std::string name;
  Files given;  // a name ending in "/" is a directory
  std::string replies;
  std::string console;   // the exact stdout
  Files left;            // every regular file in the directory afterwards
  std::string limits{};  // shell commands run before the binary, such as a file-size limit
};

// How gtest names a case in its listings.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

std::vector<HostileCase> hostile_cases() {
  std::vector<HostileCase> cases;
  auto add = [&cases](HostileCase c) { cases.push_back(std::move(c)); };
  // A one-block file that converts: the file itself and its instruction file are left.
  auto converts = [&add](const std::string& name, const std::string& cif, const std::string& console_extra = "") {
    add({name,
         {{"h.cif", cif}},
         replies_for("h"),
         opening("h.cif") + console_extra + good_console("good") + no_more,
         {{"h.cif", cif}, {"good.ins", good_ins("good")}}});
  };
  // A one-block file that stops the program while the block is scanned.
  auto stops = [&add](const std::string& name, const std::string& cif, const std::string& block, int line,
                      const std::string& message) {
    add({name,
         {{"h.cif", cif}},
         replies_for("h"),
         opening("h.cif") + fatal("h.cif", block, line, message),
         {{"h.cif", cif}}});
  };
  // A one-block file whose block is offered, accepted and abandoned with `message`.
  auto abandons = [&add](const std::string& name, const std::string& cif, const std::string& message) {
    add({name,
         {{"h.cif", cif}},
         replies_for("h"),
         opening("h.cif") + offer("good") + message + no_more,
         {{"h.cif", cif}}});
  };

  converts("reference_block_converts", good_block("good"));

  // Files that are not CIFs at all.
  add({"empty_file", {{"h.cif", ""}}, replies_for("h"), opening("h.cif") + no_more, {{"h.cif", ""}}});
  add({"binary_and_nul_bytes",
       {{"h.cif", binary_bytes()}},
       replies_for("h"),
       opening("h.cif") + no_more,
       {{"h.cif", binary_bytes()}}});
  converts("binary_bytes_before_a_block", binary_bytes() + "\n" + good_block("good"));
  {
    // NUL bytes inside a word, a quoted value and a comment; then a block name holding one.
    const std::string cif = "data_a\0b\n_x 1\n"s + with(good_block("good"), "_cell_length_c",
                                                        "_nul_word \0\0x\0\n_nul_quote 'a\0b'\n#\0\0\n_cell_length_c"s);
    add({"nul_bytes_in_values_and_in_a_block_name",
         {{"h.cif", cif}},
         replies_for("h"),
         opening("h.cif") + offer("a\0b"s) + "Cannot create file a\0b.ins\n"s + good_console("good") + no_more,
         {{"h.cif", cif}, {"good.ins", good_ins("good")}}});
  }

  // Long lines: cut to 2048 characters with a warning, harmless in a comment, fatal inside a quote.
  converts("line_of_100000_characters_in_a_comment",
           with(good_block("good"), "data_good\n", "data_good\n#" + std::string(99999, 'x') + "\n"), cut_warning(2));
  {
    const std::string cif = "data_good\n_publ_section_title '" + std::string(99998, 'x') + "'\n" + block_body();
    add({"quoted_value_of_100000_characters",
         {{"h.cif", cif}},
         replies_for("h"),
         opening("h.cif") + cut_warning(2) + fatal("h.cif", "good", 2, "Quoted string not closed"),
         {{"h.cif", cif}}});
  }

  {
    // A quoted value on a line of exactly 2048 characters is read whole; one more character cuts
    // the closing quote away.
    const std::string title = "_publ_section_title '";
    const std::string fits = "data_good\n" + title + std::string(2048 - title.size() - 1, 'x') + "'\n" + block_body();
    converts("line_of_2048_characters_is_read_whole", fits);
    const std::string over = "data_good\n" + title + std::string(2048 - title.size(), 'x') + "'\n" + block_body();
    add({"line_of_2049_characters_is_cut",
         {{"h.cif", over}},
         replies_for("h"),
         opening("h.cif") + cut_warning(2) + fatal("h.cif", "good", 2, "Quoted string not closed"),
         {{"h.cif", over}}});
  }
  {
    // Past line 99999 the line number widens its field in the location record.
    const std::string start = good_block("good") + repeat("#\n", 123456 - next_line(good_block("good")));
    stops("fatal_error_on_line_123456", start + "_x 'open\n", "good", 123456, "Quoted string not closed");
  }
  converts("crlf_line_ends_convert_like_lf", test_support::with_crlf(good_block("good")));

  // Syntax the reader stops at.
  {
    const std::string start = good_block("good") + "_publ_section_title\n;\nnever closed\n";
    // The search for the closing line runs one line past the last one.
    stops("text_field_to_the_end_of_the_file", start, "good", next_line(start), " Unexpected end of data");
  }
  stops("unclosed_quote", with(good_block("good"), "data_good\n", "data_good\n_publ_contact_author 'O'Connor\n"),
        "good", 2, "Quoted string not closed");
  add({"data_word_alone",
       {{"h.cif", "data_\n_x 1\n"}},
       replies_for("h"),
       opening("h.cif") + fatal("h.cif", "", 1, "Error in data_ statement"),
       {{"h.cif", "data_\n_x 1\n"}}});
  {
    const std::string cif = good_block("good") + "data_\n";
    add({"data_word_alone_after_a_converted_block",
         {{"h.cif", cif}},
         replies_for("h"),
         opening("h.cif") + good_console("good") +
             fatal("h.cif", "good", next_line(good_block("good")), "Error in data_ statement"),
         {{"h.cif", cif}, {"good.ins", good_ins("good")}}});
  }

  // The reader's tables: at their limits the block converts, one beyond stops the program.
  const std::string at_limits = good_block("good") + names_to_the_limits();
  converts("500_names_and_50_loops_one_of_20_names", at_limits);
  stops("501_names", at_limits + "_one_too_many 1\n", "good", next_line(at_limits), " Number of data names > 500");
  stops("51_loops", at_limits + "loop_\n_no_room\n1\n", "good", next_line(at_limits), " Number of loop_s > 50");
  {
    std::string loop = "loop_\n";
    for (int n = 1; n <= 21; ++n) loop += numbered("_wide_", n) + "\n";
    stops("loop_with_21_names", good_block("good") + loop, "good", next_line(good_block("good")) + 21,
          " Items per loop packet > 20");
  }
  {
    const std::string start = good_block("good") + "loop_\n_m_a\n_m_b\n1 2\n3\n";
    stops("loop_miscount", start + "_after 4\n", "good", next_line(start), " Item miscount in loop");
  }

  // The converter's tables.
  converts("192_equivalent_positions",
           with(good_block("good"), operators_piece, "'x, y, z'\n" + repeat("'-x, -y, -z'\n", 191)));
  abandons("1000_equivalent_positions",
           with(good_block("good"), operators_piece, "'x, y, z'\n" + repeat("'-x, -y, -z'\n", 999)),
           "More than 192 equivalent positions\n");
  {
    const std::string cif = with(good_block("good"), atoms_piece, atom_rows(1000));
    std::string records;
    for (int k = 1; k <= 300; ++k) {
      records += field(numbered("C", k), 4) + "   " + " 1" + "    .10000    .20000    .30000  11.00000    .02000\n";
    }
    add({"1000_atom_sites",
         {{"h.cif", cif}},
         replies_for("h"),
         opening("h.cif") + offer("good") + formula_listing +
             "\nMore than   300 atoms found. Remaining atoms will be ignored\n" + written("good.ins") + no_more,
         {{"h.cif", cif}, {"good.ins", with(good_ins("good"), atom_records_piece, records)}}});
  }
  {
    const std::string cif = good_block("good") + atom_type_loop(30);
    std::string sfac = "SFAC  ";
    std::string unit = "UNIT   ";
    for (int k = 1; k <= 30; ++k) {
      sfac += "   " + field(thirty_symbols[static_cast<std::size_t>(k - 1)], 2);
      unit += right(k, 5);
    }
    add({"30_atom_types",
         {{"h.cif", cif}},
         replies_for("h"),
         opening("h.cif") + offer("good") + written("good.ins") + no_more,
         {{"h.cif", cif}, {"good.ins", with(good_ins("good"), sfac_unit_piece, sfac + "\n" + unit + "\n")}}});
  }
  abandons("40_atom_types", good_block("good") + atom_type_loop(40), "Too many different atoms\n");
  abandons("formula_with_30_nested_brackets", with(good_block("good"), formula_piece, "'" + nested_formula(30) + "'"),
           formula_failure(" Brackets not matched in", nested_formula(30)));
  abandons("formula_with_31_elements", with(good_block("good"), formula_piece, "'" + thirty_one_elements + "'"),
           formula_failure(" Too many different atoms", thirty_one_elements));

  // Where blocks meet: each block is offered once.
  {
    const std::string cif = "data_first " + good_block("good");
    add({"two_data_words_on_one_line",
         {{"h.cif", cif}},
         replies_for("h"),
         opening("h.cif") + offer("first") + "No suitable space group information\n" + good_console("good") + no_more,
         {{"h.cif", cif}, {"good.ins", good_ins("good")}}});
  }
  {
    const std::string cif = good_block("first") + "_publ_section_title\n;\nA title\n; data_second\n" + block_body();
    add({"closing_text_line_holds_the_next_data_word",
         {{"h.cif", cif}},
         replies_for("h"),
         opening("h.cif") + good_console("first") + good_console("second") + no_more,
         {{"h.cif", cif}, {"first.ins", good_ins("first")}, {"second.ins", good_ins("second")}}});
  }

  // File names the run must not make. "./x.ins" and "../work/.ins" would both land in the
  // working directory (run_binary works in a directory called work), where they would be seen.
  {
    const std::string cif = good_block("./x") + good_block("../work/x") + good_block("a\\b") +
                            good_block(
                                "a\x01"
                                "b") +
                            good_block("good");
    add({"block_names_with_slashes_and_control_characters",
         {{"h.cif", cif}},
         replies_for("h"),
         opening("h.cif") + offer("./x") + "Cannot create file ./x.ins\n" + offer("../work/x") +
             "Cannot create file ../work/.ins\n" + offer("a\\b") + "Cannot create file a\\b.ins\n" +
             offer("a\x01"
                   "b") +
             "Cannot create file a\x01"
             "b.ins\n" +
             good_console("good") + no_more,
         {{"h.cif", cif}, {"good.ins", good_ins("good")}}});
  }
  {
    // The CIF bears the name of its first block's instruction file: that block is refused, the
    // CIF stays, and the second block still converts.
    const std::string cif = good_block("good") + good_block("second");
    add({"cif_named_like_its_own_instruction_file_is_kept",
         {{"good.ins", cif}},
         replies_for("good.ins"),
         opening("good.ins") + offer("good") + "Cannot create file good.ins\n" + good_console("second") + no_more,
         {{"good.ins", cif}, {"second.ins", good_ins("second")}}});
  }

  // An older instruction file is replaced only by a complete one: a block that cannot be written
  // whole leaves it byte for byte, and leaves no file of its own.
  {
    const std::string older = "TITL    a refined model\nEND\n";
    const std::string bad_symbol = with(good_block("good"), "'P -1'", "'Q 1'");
    add({"older_file_kept_after_a_symbol_error",
         {{"h.cif", bad_symbol}, {"good.ins", older}},
         replies_for("h"),
         opening("h.cif") + offer("good") + overwrite_prompt + "Error in space group symbol: Q 1" +
             std::string(29, ' ') + "\n",
         {{"h.cif", bad_symbol}, {"good.ins", older}}});
    const std::string broken = good_block("good") + "_publ_contact_author 'O'Connor\n";
    add({"older_file_kept_after_a_fatal_stop",
         {{"h.cif", broken}, {"good.ins", older}},
         replies_for("h"),
         opening("h.cif") + fatal("h.cif", "good", next_line(broken) - 1, "Quoted string not closed"),
         {{"h.cif", broken}, {"good.ins", older}}});
    // Two blocks share their file name: the second, abandoned, leaves the first one's file.
    const std::string pair = good_block("compound1") + with(good_block("compound2"), "_cell_formula_units_Z   2\n", "");
    add({"first_block_file_kept_when_a_block_of_its_name_is_abandoned",
         {{"h.cif", pair}},
         replies_for("h"),
         opening("h.cif") + offer("compound1") + formula_listing + written("compound.ins") + offer("compound2") +
             overwrite_prompt + "data item _cell_formula_units_Z not found\n" + no_more,
         {{"h.cif", pair}, {"compound.ins", good_ins("compound1")}}});
    // 300 atoms make a file of 18 KB; the console's few lines stay under the limit of 2 KB (dash
    // counts blocks of 512 bytes).
    const std::string big = with(good_block("good"), atoms_piece, atom_rows(300));
    add({"older_file_kept_after_a_failed_write",
         {{"h.cif", big}, {"good.ins", older}},
         replies_for("h"),
         opening("h.cif") + offer("good") + overwrite_prompt + formula_listing + "Cannot write file good.ins\n" +
             no_more,
         {{"h.cif", big}, {"good.ins", older}},
         "trap '' XFSZ; ulimit -f 4"});
  }
  add({"directory_in_the_way_of_the_instruction_file",
       {{"good.cif", good_block("good")}, {"good.ins/", ""}},
       replies_for("good"),
       opening("good.cif") + offer("good") + overwrite_prompt + "Cannot create file good.ins\n" + no_more,
       {{"good.cif", good_block("good")}}});

  // A broken dictionary stops the program as a broken CIF does, naming the dictionary.
  {
    const Files given = {{"h.cif", good_block("good")}, {"cifdic.c91", "data_\n_name '_cell_length_a'\n"}};
    add({"broken_dictionary_file", given, "y\nh\n",
         dictionary_prompt + name_prompt + "\nLoading the CIF dictionary. Please wait.....\n" +
             fatal("cifdic.c91", "", 1, "Error in data_ statement"),
         given});
  }

  // Replies that end early: the prompt is ended with a newline, nothing is accepted, status 0.
  const Files only_cif = {{"good.cif", good_block("good")}};
  add({"no_reply_to_the_dictionary_question", only_cif, "", dictionary_prompt + "\n", only_cif});
  add({"no_reply_to_the_name_prompt", only_cif, "\n", dictionary_prompt + name_prompt + "\n", only_cif});
  add({"no_reply_to_the_retry_question", only_cif, "\nmissing\n",
       dictionary_prompt + name_prompt + "CIF file missing.cif does not exist\n\nTry another file? Y/N [Y]:\n",
       only_cif});
  add({"no_reply_to_the_block_offer", only_cif, "\ngood\n", opening("good.cif") + offer("good") + "\n", only_cif});
  add({"last_reply_without_a_line_end_still_counts", only_cif, "\ngood", opening("good.cif") + offer("good") + "\n",
       only_cif});
  {
    const Files given = {{"good.cif", good_block("good")}, {"good.ins", "older file\n"}};
    add({"no_reply_to_the_overwrite_question", given, "\ngood\n\n",
         opening("good.cif") + offer("good") + overwrite_prompt + "\n", given});
  }
  {
    const std::string cif = good_block("first") + good_block("second");
    add({"no_reply_to_the_second_block_offer",
         {{"two.cif", cif}},
         "\ntwo\n\n",
         opening("two.cif") + good_console("first") + offer("second") + "\n",
         {{"two.cif", cif}, {"first.ins", good_ins("first")}}});
  }
  return cases;
}

// Control characters shown readably in failure messages.
std::string visible(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n\n";
    } else if (code < 32 || code >= 127) {
      out += "\\x" + std::string(1, "0123456789abcdef"[code >> 4]) + "0123456789abcdef"[code & 15];
    } else {
      out += c;
    }
  }
  return out.size() > 6000 ? out.substr(0, 6000) + "..." : out;
}

TEST(HostileFixtures, BinaryBytesHoldNoBlockAndNoQuote) {
  const std::string bytes = binary_bytes();
  EXPECT_EQ(bytes.find("data_"), std::string::npos);
  EXPECT_EQ(bytes.find_first_of("'\";"), std::string::npos);
  EXPECT_GT(std::count(bytes.begin(), bytes.end(), '\0'), 1000);
}

class HostileFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFile, ExactConsoleAndFilesLeft) {
  const HostileCase& c = GetParam();
  const e2e::RunResult result = e2e::run_binary(c.given, c.replies, 20, c.limits);
  EXPECT_EQ(result.exit_status, 0) << "the program did not end with status 0 within the time bound";
  EXPECT_EQ(visible(result.stdout_bytes), visible(c.console));
  std::vector<std::string> left, expected;
  for (const auto& [name, bytes] : result.files) left.push_back(name);
  for (const auto& [name, bytes] : c.left) expected.push_back(name);
  ASSERT_EQ(left, expected) << "files left in the directory";
  for (const auto& [name, bytes] : c.left) {
    EXPECT_TRUE(result.files.at(name) == bytes) << name << " differs:\n" << visible(result.files.at(name));
  }
}

// Symbolic and hard links named like an instruction file, pointing out of the working directory:
// the program replaces the link by its own file (and leaves it as it was for an abandoned block)
// and never writes through it.
TEST(HostileLinks, InstructionFileLinksAreReplacedNeverWrittenThrough) {
  const test_support::ScopedTempDir root("links");
  ASSERT_TRUE(root.make_directory("work"));
  const std::string work = root / "work";
  const std::string abandoned = with(good_block("gone"), "_cell_formula_units_Z   2\n", "");
  const std::string cif = good_block("good") + good_block("first") + good_block("hard") + abandoned;
  write_file(work + "/links.cif", cif);
  write_file(root / "precious", "precious\n");
  write_file(root / "kept", "kept\n");
  ASSERT_EQ(::symlink("../precious", (work + "/good.ins").c_str()), 0);
  ASSERT_EQ(::symlink("../dangling", (work + "/first.ins").c_str()), 0);
  ASSERT_EQ(::symlink("../kept", (work + "/gone.ins").c_str()), 0);
  write_file(root / "hard", "hard\n");
  ASSERT_EQ(::link((root / "hard").c_str(), (work + "/hard.ins").c_str()), 0);
  write_file(root / "replies", replies_for("links"));

  const std::string command = "cd '" + work + "' && timeout -s KILL 20 '" CIF2KAVEL_BINARY "' < ../replies > ../stdout";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(visible(read_file(root / "stdout")),
            visible(opening("links.cif") + offer("good") + overwrite_prompt + formula_listing + written("good.ins") +
                    offer("first") + overwrite_prompt + formula_listing + written("first.ins") + offer("hard") +
                    overwrite_prompt + formula_listing + written("hard.ins") + offer("gone") + overwrite_prompt +
                    "data item _cell_formula_units_Z not found\n" + no_more));
  EXPECT_EQ(read_file(root / "precious"), "precious\n");
  EXPECT_EQ(read_file(root / "kept"), "kept\n");
  EXPECT_EQ(read_file(root / "hard"), "hard\n");
  struct stat info {};
  EXPECT_NE(::lstat((root / "dangling").c_str(), &info), 0) << "a file was made outside the working directory";
  for (const std::string name : {"good", "first", "hard"}) {
    ASSERT_EQ(::lstat((work + "/" + name + ".ins").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << name << ".ins is still a link";
    EXPECT_EQ(read_file(work + "/" + name + ".ins"), good_ins(name));
  }
  ASSERT_EQ(::lstat((work + "/gone.ins").c_str(), &info), 0) << "the abandoned block removed the older link";
  EXPECT_TRUE(S_ISLNK(info.st_mode));
}

// A CIF larger than the memory the program may have is not read: a message, status 0, no file.
// Address space is what the sanitizers reserve in plenty, so the test runs without them only.
TEST(HostileMemory, FileTooLargeForMemoryIsReported) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a limit on the address space cannot be set under the address sanitizer";
#endif
  const test_support::ScopedTempDir root("memory");
  ASSERT_TRUE(root.make_directory("work"));
  const std::string work = root / "work";
  write_file(work + "/big.cif", good_block("good"));
  ASSERT_EQ(::truncate((work + "/big.cif").c_str(), off_t{1} << 30), 0);  // 1 GiB, sparse
  write_file(root / "replies", replies_for("big"));
  const std::string command = "cd '" + work +
                              "' && ulimit -v 262144 && timeout -s KILL 20 '" CIF2KAVEL_BINARY
                              "' < ../replies > ../stdout 2> ../stderr";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(visible(read_file(root / "stdout")), visible(opening("big.cif") + "Not enough memory to read big.cif\n"));
  EXPECT_EQ(read_file(root / "stderr"), "");
}

// Waits up to ten seconds for `path` to hold `wanted`; returns what it holds.
std::string wait_for(const std::string& path, const std::string& wanted) {
  std::string text;
  for (int i = 0; i < 1000 && (text = read_file(path)).find(wanted) == std::string::npos; ++i) ::usleep(10000);
  return text;
}

// The CIF shrinks (an editor saving it in place) while the program waits at a block offer: the
// program goes on with the bytes it read, converts both blocks and ends normally.
TEST(HostileChanges, CifShrunkWhileTheProgramWaitsIsConvertedAsRead) {
  const test_support::ScopedTempDir root("shrink");
  ASSERT_TRUE(root.make_directory("work"));
  const std::string work = root / "work";
  write_file(work + "/two.cif", good_block("first") + good_block("second"));
  ASSERT_EQ(::mkfifo((root / "replies").c_str(), 0600), 0);
  const std::string command = "(cd '" + work +
                              "' && timeout -s KILL 20 '" CIF2KAVEL_BINARY
                              "' < ../replies > ../stdout; echo $? > ../status) &";
  ASSERT_EQ(std::system(command.c_str()), 0);

  int replies = -1;  // opened once the program reads its end of the pipe
  for (int i = 0; i < 1000 && replies < 0; ++i) {
    replies = ::open((root / "replies").c_str(), O_WRONLY | O_NONBLOCK);
    if (replies < 0) ::usleep(10000);
  }
  ASSERT_GE(replies, 0) << "the program did not start";
  auto say = [replies](const std::string& text) {
    EXPECT_EQ(::write(replies, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  };
  say("\ntwo\n");
  const std::string offered = opening("two.cif") + offer("first");
  EXPECT_EQ(visible(wait_for(root / "stdout", offered)), visible(offered));
  write_file(work + "/two.cif", "data_x\n");
  say("\n\n");
  ::close(replies);

  EXPECT_EQ(wait_for(root / "status", "\n"), "0\n");
  EXPECT_EQ(visible(read_file(root / "stdout")),
            visible(offered + formula_listing + written("first.ins") + good_console("second") + no_more));
  EXPECT_EQ(read_file(work + "/first.ins"), good_ins("first"));
  EXPECT_EQ(read_file(work + "/second.ins"), good_ins("second"));
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFile, ::testing::ValuesIn(hostile_cases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
