// Generated whole runs: files a crystallographer may feed the program by accident, files at and
// beyond every table limit, and users who stop answering. Each is built from the mini fixture and
// the console texts in mini_texts.h, and run and checked by the harness in e2e_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "mini_texts.h"
#include "support/text_lines.h"
#include "whole_run.h"

namespace e2e {
namespace {

using namespace std::string_literals;

// The stem followed by the number, as in C12 (appended, which keeps gcc's -Wrestrict quiet).
std::string numbered(std::string stem, int number) { return stem.append(std::to_string(number)); }

// `files` with one more.
Files with_file(Files files, const std::string& name, const std::string& bytes) {
  files[name] = bytes;
  return files;
}

// Number of the line that the next appended text starts on.
int next_line(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1; }

std::string cut_warning(int line) { return "Warning: line " + std::to_string(line) + " cut to 2048 characters\n"; }

// The formula failure report: an empty line, the 27-character message field, the 80-character formula.
std::string formula_failure(const std::string& message, const std::string& compacted) {
  std::string lines = "\n";
  lines += field(message, 27).substr(1);
  return lines + field(compacted, 80) + "\n";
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

}  // namespace

std::vector<WholeRun> generated_cases() {
  std::vector<WholeRun> cases;
  auto add = [&cases](WholeRun c) { cases.push_back(std::move(c)); };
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
         {{"h.cif", cif}},
         {},
         1});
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
         {{"h.cif", cif}},
         {},
         1});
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
         {{"h.cif", over}},
         {},
         1});
  }
  {
    // Past line 99999 the line number widens its field in the location record.
    const std::string start = good_block("good") + repeat("#\n", 123456 - next_line(good_block("good")));
    stops("fatal_error_on_line_123456", start + "_x 'open\n", "good", 123456, "Quoted string not closed");
  }
  {
    // "\r\n" ends the CIF's lines and the replies alike.
    const std::string cif = test_support::with_crlf(good_block("good"));
    add({"crlf_line_ends_convert_like_lf",
         {{"h.cif", cif}},
         test_support::with_crlf(replies_for("h")),
         opening("h.cif") + good_console("good") + no_more,
         {{"h.cif", cif}, {"good.ins", good_ins("good")}}});
  }

  // Legal CIF text the reader reads as such.
  converts("quoted_keywords_are_values", with(good_block("good"), "_cell_length_c",
                                              "_publ_section_title 'data_value'\n_x \"loop_\"\n_cell_length_c"));
  converts("byte_order_mark_before_the_first_block", "\xEF\xBB\xBF" + good_block("good"));
  {
    // Old Mac line ends: every "\n" of the file a lone "\r".
    std::string cif = good_block("good");
    std::replace(cif.begin(), cif.end(), '\n', '\r');
    converts("lone_carriage_returns_end_the_lines", cif);
  }
  {
    std::string comments;
    std::string warnings;
    for (int line = 2; line <= 12; ++line) {
      comments += "#" + std::string(2048, 'x') + "\n";
      if (line <= 11) warnings += cut_warning(line);
    }
    converts("eleven_long_lines_ten_warnings", with(good_block("good"), "data_good\n", "data_good\n" + comments),
             warnings + "Further lines longer than 2048 characters are not reported\n");
  }
  {
    // The block name's eighth byte is the first of a two-byte character: the file name ends before it.
    const std::string block = "abcdefg\xC3\xA9";
    add({"file_name_cut_before_a_split_character",
         {{"h.cif", good_block(block)}},
         replies_for("h"),
         opening("h.cif") + offer(block) + formula_listing + written("abcdefg.ins") + no_more,
         {{"h.cif", good_block(block)}, {"abcdefg.ins", good_ins(block)}}});
  }
  {
    // Numbers with an exponent in a coordinate with su, a Uiso and an occupancy; then columns whose
    // first value is "?" and whose later values are numbers.
    const std::string header = "_atom_site_U_iso_or_equiv\n";
    const auto atoms = [&header](const std::string& rows) {
      return with(good_block("good"), header + atoms_piece, header + "_atom_site_occupancy\n" + rows);
    };
    const auto records = [](const std::string& c1, const std::string& o1, const std::string& h1a) {
      return "C1      1    .10000    .20000    .30000  " + c1 + "\nO1      3    .50000   -.25000    .75000  " + o1 +
             "\nH1A     2    .11100    .22200    .33300  " + h1a + "\n";
    };
    const std::string exponents = atoms(
        "C1 1.0e-1(2) 0.2 0.3 2.0E-2 5.0e-1\n"
        "O1 0.5 -2.5e-1 0.75 3e-2 1\n"
        "H1A 0.111 0.222 3.33E-1 ? 2.5E-1\n");
    add({"exponents_in_coordinates_uiso_and_occupancy",
         {{"h.cif", exponents}},
         replies_for("h"),
         opening("h.cif") + good_console("good") + no_more,
         {{"h.cif", exponents},
          {"good.ins", with(good_ins("good"), atom_records_piece,
                            records("10.50000    .02000", "11.00000    .03000", "10.25000    .05000"))}}});
    const std::string unknown_first = atoms(
        "C1 0.1 0.2 0.3 ? ?\n"
        "O1 0.5 -0.25 0.75 0.03 0.5\n"
        "H1A 0.111 0.222 0.333 0.04 0.25\n");
    add({"question_marks_first_in_the_occupancy_and_uiso_columns",
         {{"h.cif", unknown_first}},
         replies_for("h"),
         opening("h.cif") + good_console("good") + no_more,
         {{"h.cif", unknown_first},
          {"good.ins", with(good_ins("good"), atom_records_piece,
                            records("11.00000    .05000", "10.50000    .03000", "10.25000    .04000"))}}});
  }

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
       {{"h.cif", "data_\n_x 1\n"}},
       {},
       1});
  {
    const std::string cif = good_block("good") + "data_\n";
    add({"data_word_alone_after_a_converted_block",
         {{"h.cif", cif}},
         replies_for("h"),
         opening("h.cif") + good_console("good") +
             fatal("h.cif", "good", next_line(good_block("good")), "Error in data_ statement"),
         {{"h.cif", cif}, {"good.ins", good_ins("good")}},
         {},
         1});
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

  // File names the run must not make, each with the name it is refused under (cut after eight
  // characters). "./x.ins" and "../work/.ins" would land in the working directory (run_binary works
  // in a directory called work) and "../evil.ins" beside it, where the harness sees them all.
  {
    const std::vector<std::pair<std::string, std::string>> unsafe = {{"a/b", "a/b.ins"},
                                                                     {"../evil", "../evil.ins"},
                                                                     {"./x", "./x.ins"},
                                                                     {"../work/x", "../work/.ins"},
                                                                     {"a\\b", "a\\b.ins"},
                                                                     {"a\x01"
                                                                      "b",
                                                                      "a\x01"
                                                                      "b.ins"}};
    std::string cif;
    std::string refusals;
    for (const auto& [block, file] : unsafe) {
      cif += good_block(block);
      refusals += offer(block) + "Cannot create file " + file + "\n";
    }
    cif += good_block("good");
    add({"unsafe_block_names_are_refused",
         {{"h.cif", cif}},
         replies_for("h"),
         opening("h.cif") + refusals + good_console("good") + no_more,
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

  // Names Windows cannot hold (a device name before the first period, a wildcard) are refused
  // there beside a block that converts; other systems write them.
  {
    const std::string cif = good_block("con") + good_block("con.1") + good_block("a*b") + good_block("good");
    Files left = {{"h.cif", cif}, {"good.ins", good_ins("good")}};
#ifdef _WIN32
    const std::string console = opening("h.cif") + offer("con") + "Cannot create file con.ins\n" + offer("con.1") +
                                "Cannot create file con.1.ins\n" + offer("a*b") + "Cannot create file a*b.ins\n" +
                                good_console("good") + no_more;
#else
    const std::string console = opening("h.cif") + good_console("con") + good_console("con.1") + good_console("a*b") +
                                good_console("good") + no_more;
    left["con.ins"] = good_ins("con");
    left["con.1.ins"] = good_ins("con.1");
    left["a*b.ins"] = good_ins("a*b");
#endif
    add({"names_windows_cannot_hold", {{"h.cif", cif}}, replies_for("h"), console, left});
  }
  // An agreed overwrite of an existing file that is not the CIF replaces it and leaves no temporary
  // file; a block abandoned after an agreed overwrite leaves its older file byte for byte.
  {
    const std::string abandoned = with(good_block("gone"), "_cell_formula_units_Z   2\n", "");
    const std::string cif = good_block("good") + abandoned + good_block("last");
    const Files given = {{"h.cif", cif}, {"good.ins", "older good\n"}, {"gone.ins", "older gone\n"}};
    add({"agreed_overwrite_replaces_and_abandoned_block_keeps_the_older_file",
         given,
         replies_for("h"),
         opening("h.cif") + offer("good") + overwrite_prompt + formula_listing + written("good.ins") + offer("gone") +
             overwrite_prompt + "data item _cell_formula_units_Z not found\n" + good_console("last") + no_more,
         {{"h.cif", cif},
          {"good.ins", good_ins("good")},
          {"gone.ins", "older gone\n"},
          {"last.ins", good_ins("last")}}});
  }
  // The CIF named like the instruction file but for letter case: on Windows they are one file, and
  // the block is refused; elsewhere they are two, and the file is written beside the CIF.
  {
    const std::string cif = good_block("good") + good_block("second");
    Files left = {{"GOOD.INS", cif}, {"second.ins", good_ins("second")}};
#ifdef _WIN32
    const std::string first = offer("good") + "Cannot create file good.ins\n";
#else
    const std::string first = good_console("good");
    left["good.ins"] = good_ins("good");
#endif
    add({"cif_named_like_its_instruction_file_but_for_case",
         {{"GOOD.INS", cif}},
         replies_for("good.ins"),
         opening("good.ins") + first + good_console("second") + no_more,
         left});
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
         {{"h.cif", broken}, {"good.ins", older}},
         {},
         1});
    // Two blocks share their file name: the second, abandoned, leaves the first one's file.
    const std::string pair = good_block("compound1") + with(good_block("compound2"), "_cell_formula_units_Z   2\n", "");
    add({"first_block_file_kept_when_a_block_of_its_name_is_abandoned",
         {{"h.cif", pair}},
         replies_for("h"),
         opening("h.cif") + offer("compound1") + formula_listing + written("compound.ins") + offer("compound2") +
             "Warning: block compound2 has the same file name as block compound1\n" + overwrite_prompt +
             "data item _cell_formula_units_Z not found\n" + no_more,
         {{"h.cif", pair}, {"compound.ins", good_ins("compound1")}}});
    // 300 atoms make a file of 18 KB; the console's few lines stay under the file-size limit of 2 KB.
    const std::string big = with(good_block("good"), atoms_piece, atom_rows(300));
    add({"older_file_kept_after_a_failed_write",
         {{"h.cif", big}, {"good.ins", older}},
         replies_for("h"),
         opening("h.cif") + offer("good") + overwrite_prompt + formula_listing + "Cannot write file good.ins\n" +
             no_more,
         {{"h.cif", big}, {"good.ins", older}},
         {.file_size = 4 * 512}});
  }

  // A dictionary written with save frames (today's form) is read: the one name it defines, in
  // its dotted form, is the block's _cell_length_a, and only the block's other names are warned about.
  {
    const std::string save_frames =
        "#\\#CIF_2.0\ndata_CORE_DIC\n_dictionary.title CORE_DIC\n"
        "save_cell_length_a\n_definition.id '_cell.length_a'\n_type.contents Real\nsave_\n";
    const Files given = {{"h.cif", good_block("good")}, {"cifdic.c91", save_frames}};
    std::string warnings;
    for (const std::string name :
         {"_symmetry_space_group_name_h-m", "_symmetry_equiv_pos_as_xyz", "_cell_length_b", "_cell_length_c",
          "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma", "_cell_formula_units_z",
          "_diffrn_radiation_wavelength", "_chemical_formula_sum", "_atom_site_label", "_atom_site_fract_x",
          "_atom_site_fract_y", "_atom_site_fract_z", "_atom_site_u_iso_or_equiv"}) {
      warnings += "Warning: data name " + field(name, 32) + " not in dictionary!\n";
    }
    add({"dictionary_with_save_frames", given, "y\nh\n\n",
         dictionary_prompt + name_prompt + "\nLoading the CIF dictionary. Please wait.....\n" + reading("h.cif") +
             warnings + good_console("good") + no_more,
         with_file(given, "good.ins", good_ins("good"))});
  }
  // A dictionary the reader cannot read is reported with its error records, and the CIF is
  // converted without checks: a broken first-form file, and a frame left open.
  {
    const std::string open_frame =
        "#\\#CIF_2.0\ndata_CORE_DIC\n_dictionary.title CORE_DIC\n"
        "save_cell_length_a\n_definition.id '_cell.length_a'\n_type.contents Real\n";
    const std::vector<std::tuple<std::string, std::string, std::string>> unreadable = {
        {"broken_dictionary_file", "data_\n_name '_cell_length_a'\n",
         fatal_records("cifdic.c91", "", 1, "Error in data_ statement")},
        {"dictionary_with_a_frame_left_open", open_frame,
         fatal_records("cifdic.c91", "CORE_DIC", 4, " Save frame not closed")},
    };
    for (const auto& [name, dictionary, records] : unreadable) {
      const Files given = {{"h.cif", good_block("good")}, {"cifdic.c91", dictionary}};
      add({name, given, "y\nh\n\n",
           dictionary_prompt + name_prompt + "\nLoading the CIF dictionary. Please wait.....\n" + records +
               "CIF dictionary CIFDIC.C91 cannot be read. No checks.\n" + reading("h.cif") + good_console("good") +
               no_more,
           with_file(given, "good.ins", good_ins("good"))});
    }
  }
  {
    // A first-form dictionary of 1200 names: every name of the block but one among them.
    const std::vector<std::string> block_names = {"_symmetry_space_group_name_h-m",
                                                  "_symmetry_equiv_pos_as_xyz",
                                                  "_cell_length_a",
                                                  "_cell_length_b",
                                                  "_cell_length_c",
                                                  "_cell_angle_alpha",
                                                  "_cell_angle_beta",
                                                  "_cell_angle_gamma",
                                                  "_cell_formula_units_z",
                                                  "_chemical_formula_sum",
                                                  "_atom_site_label",
                                                  "_atom_site_fract_x",
                                                  "_atom_site_fract_y",
                                                  "_atom_site_fract_z",
                                                  "_atom_site_u_iso_or_equiv"};
    std::string dictionary;
    for (int k = 1; k <= 1200 - static_cast<int>(block_names.size()); ++k) {
      dictionary += numbered("data_filler_", k) + "\n_name '" + numbered("_filler_", k) + "'\n";
    }
    for (const std::string& name : block_names) dictionary += "data_" + name.substr(1) + "\n_name '" + name + "'\n";
    const Files given = {{"h.cif", good_block("good")}, {"cifdic.c91", dictionary}};
    add({"dictionary_of_1200_names", given, "y\nh\n\n",
         dictionary_prompt + name_prompt + "\nLoading the CIF dictionary. Please wait.....\n" + reading("h.cif") +
             "Warning: data name " + field("_diffrn_radiation_wavelength", 32) + " not in dictionary!\n" +
             good_console("good") + no_more,
         with_file(given, "good.ins", good_ins("good"))});
  }

  // The typed name is used whole: the name read, in its field or whole, and the file of that name.
  {
    struct TypedName {
      std::string name;
      std::string typed;
      Files given;       // the CIFs in the folder, converting to good.ins
      std::string read;  // the name the run reads and shows
    };
    const std::vector<TypedName> names = {
        {"typed_name_of_20_characters_without_a_period",
         "Crystal_Structure_01",
         {{"crystal_structure_01.cif", good_block("good")}},
         "crystal_structure_01.cif"},
        {"typed_name_of_20_characters_with_a_period",
         "Structure_Final1.CIF",
         {{"Structure_Final1.CIF", good_block("good")}},
         "structure_final1.cif"},
        {"old_style_file_found_from_a_longer_typed_name",
         "Structure_Final",
         {{"STRUCTUR.CIF", good_block("good")}},
         "structur.cif"},
        {"whole_name_found_before_its_old_form",
         "structure_final",
         {{"structure_final.cif", good_block("good")}, {"structur.cif", good_block("old")}},
         "structure_final.cif"},
        {"blank_inside_the_typed_name", "My Crystal", {{"my crystal.cif", good_block("good")}}, "my crystal.cif"},
        {"short_name_with_a_blank_keeps_its_field", "a b  ", {{"a b.cif", good_block("good")}}, "a b.cif"},
    };
    for (const TypedName& n : names) {
      add({n.name, n.given, replies_for(n.typed), opening(n.read) + good_console("good") + no_more,
           with_file(n.given, "good.ins", good_ins("good"))});
    }
    // Not found: the whole completed name, cut after 255 typed characters; an old form that would
    // need a period is never tried.
    const Files old_only = {{"verylong.cif", good_block("good")}};
    add({"names_not_found_are_shown_whole", old_only, "\n" + std::string(300, 'A') + "\n\nverylongname.cif\nn\n",
         dictionary_prompt + name_prompt + "CIF file " + std::string(255, 'a') +
             ".cif does not exist\n\nTry another file? Y/N [Y]:" + name_prompt +
             "CIF file verylongname.cif does not exist\n\nTry another file? Y/N [Y]:",
         old_only});
    // The fatal stop names the file by its whole name, and ends with status 1.
    const std::string broken = good_block("good") + "_publ_contact_author 'O'Connor\n";
    add({"fatal_stop_names_the_whole_file",
         {{"crystal_structure_01.cif", broken}},
         replies_for("crystal_structure_01"),
         opening("crystal_structure_01.cif") +
             fatal("crystal_structure_01.cif", "good", next_line(broken) - 1, "Quoted string not closed"),
         {{"crystal_structure_01.cif", broken}},
         {},
         1});
  }

  // Replies that end early: the prompt is ended with a newline, nothing is accepted, status 0.
  const Files only_cif = {{"good.cif", good_block("good")}};
  add({"no_reply_to_the_dictionary_question", only_cif, "", dictionary_prompt + "\n", only_cif});
  add({"no_reply_to_the_name_prompt", only_cif, "\n", dictionary_prompt + name_prompt + "\n", only_cif});
  // The name typed last has no line end; it is still read, and the retry question then ends.
  add({"no_reply_to_the_retry_question", only_cif, "\nmissing",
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

// The generated binary file must hold no block and no quote, or the cases using it test nothing.
TEST(GeneratedFixtures, BinaryBytesHoldNoBlockAndNoQuote) {
  const std::string bytes = binary_bytes();
  EXPECT_EQ(bytes.find("data_"), std::string::npos);
  EXPECT_EQ(bytes.find_first_of("'\";"), std::string::npos);
  EXPECT_GT(std::count(bytes.begin(), bytes.end(), '\0'), 1000);
}

}  // namespace e2e
