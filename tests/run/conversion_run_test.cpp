// The run's paths in-process, with the files in memory and the replies scripted: which files it
// leaves, what it says, and where it ends.
#include "run/conversion_run.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_stop.h"
#include "run/dialogue.h"
#include "run_fixture.h"
#include "support/memory_file_system.h"
#include "support/scripted_console.h"

namespace run {

namespace {

using run_test::mini_block;
using run_test::with;

// All that a test can see of a run. The files include those given as input, so a count of files
// must allow for the CIF itself.
struct Outcome {
  std::string transcript;
  std::map<std::string, std::string> files;
  bool stopped = false;  // the reader's fatal stop
};

/// What a run is given besides its files and replies.
struct Setup {
  // Off by default, so that a transcript starts with the line about reading the data.
  bool dictionary_check = false;
  std::string failing_close;  // the output file, if any, that fails to close
};

/// Converts `cif_name` from the files given, the replies scripted, by default without the dictionary check.
Outcome convert(const std::map<std::string, std::string>& given, const std::string& cif_name,
                std::vector<std::string> replies, const Setup& setup = {}) {
  // Files and console are made anew for each call, so two runs in one test share nothing but what
  // the test passes in.
  test_support::MemoryFileSystem files;
  for (const auto& [name, contents] : given) files.add_file(name, contents);
  if (!setup.failing_close.empty()) files.fail_close_of(setup.failing_close);
  test_support::ScriptedConsole console(std::move(replies));
  ConsoleQuestions questions(console);
  Outcome outcome;
  // Only the reader's fatal stop is caught; any other exception fails the test. The transcript and
  // files are collected after the handler, so they are there for a stopped run too.
  try {
    convert_cif(cif_name, setup.dictionary_check, questions, console, files);
  } catch (const platform::FatalStop&) {
    outcome.stopped = true;
  }
  outcome.transcript = console.transcript();
  outcome.files = files.files();
  return outcome;
}

// Printed when a block's formula is read, so its presence or absence in a transcript shows whether
// a block got that far.
const std::string listing = "Chemical formula::\nC   2.00:  H   4.00:  O   1.00: \n";

// The caller passes the name as it is shown, padded with blanks to 12 characters: "t.cif" takes
// seven of them.
std::string opening(const std::string& shown) { return "\nReading data from " + shown + "\n\n"; }
// The prompt ends without a newline and the scripted reply is not part of the transcript, so the
// next message follows directly after the colon.
std::string offer(const std::string& block) { return "\nUse the data in block " + block + " ? Y/N [Y]:"; }
// Takes the name in upper case and padded to 12 characters, while the files themselves are looked
// up in lower case and without padding.
std::string written(const std::string& upper) { return "\n>> KAVEL format file " + upper + " written.\n"; }

// Only the header changes, so blocks made this way have equal contents and equally many lines, and
// print the same listing.
std::string block(const std::string& name) { return with(mini_block, "data_mini", "data_" + name); }

TEST(ConversionRun, AnAbandonedBlockLeavesNoFileAndTheNextIsOffered) {
  const std::string cif = block("bad") + with(block("good"), "_cell_formula_units_Z   2\n", "") + block("last");
  // One empty reply for each block offered; an empty reply takes the default, Y.
  const Outcome o = convert({{"t.cif", cif}}, "t.cif", {"", "", ""});
  EXPECT_FALSE(o.stopped);
  EXPECT_EQ(o.transcript, opening("t.cif       ") + offer("bad") + listing + written("BAD.INS     ") + offer("good") +
                              "data item _cell_formula_units_Z not found\n" + offer("last") + listing +
                              written("LAST.INS    ") + "No (more) data_ statement(s) found\n");
  EXPECT_EQ(o.files.count("good.ins"), 0u);
  EXPECT_EQ(o.files.count("bad.ins"), 1u);
  EXPECT_EQ(o.files.count("last.ins"), 1u);
  // The first 28 characters end with the lattice letter: 8 for the keyword and its blanks, 3 for
  // the name and 17 for the words after it.
  EXPECT_EQ(o.files.at("bad.ins").substr(0, 28), "TITL    bad in space group P");
}

TEST(ConversionRun, ABlockDeclinedIsNotRead) {
  const Outcome o = convert({{"t.cif", block("one") + block("two")}}, "t.cif", {"n", ""});
  // No listing follows the first offer, which shows that the declined block was passed over
  // without its sections being read.
  EXPECT_EQ(o.transcript, opening("t.cif       ") + offer("one") + offer("two") + listing + written("TWO.INS     ") +
                              "No (more) data_ statement(s) found\n");
  // The CIF and two.ins.
  EXPECT_EQ(o.files.size(), 2u);
  EXPECT_EQ(o.files.count("two.ins"), 1u);
}

TEST(ConversionRun, OverwriteDeclinedEndsTheRunAndKeepsTheOlderFile) {
  const Outcome o = convert({{"t.cif", block("one") + block("two")}, {"one.ins", "older\n"}}, "t.cif", {"", "n"});
  EXPECT_FALSE(o.stopped);
  // The question about overwriting comes before the listing would, so the target is checked before
  // the block is read. The closing line about no more blocks is missing because the run ends here.
  EXPECT_EQ(o.transcript,
            opening("t.cif       ") + offer("one") + "Target .INS file already exists. Overwrite? Y/N [Y]:");
  EXPECT_EQ(o.files.at("one.ins"), "older\n");
  EXPECT_EQ(o.files.count("two.ins"), 0u);  // the next block is not offered
}

TEST(ConversionRun, ASecondBlockOfTheSameFileNameIsNamed) {
  // File names keep eight characters of the block name, so compound1 and compound2 both lead to
  // compound.ins. The third reply answers the question about overwriting.
  const Outcome o = convert({{"t.cif", block("compound1") + block("compound2")}}, "t.cif", {"", "", ""});
  EXPECT_EQ(o.transcript, opening("t.cif       ") + offer("compound1") + listing + written("COMPOUND.INS") +
                              offer("compound2") +
                              "Warning: block compound2 has the same file name as block compound1\n" +
                              "Target .INS file already exists. Overwrite? Y/N [Y]:" + listing +
                              written("COMPOUND.INS") + "No (more) data_ statement(s) found\n");
  // The title carries the full block name, which shows that the second block's file replaced the
  // first's.
  EXPECT_EQ(o.files.at("compound.ins").substr(0, 18), "TITL    compound2 ");
}

TEST(ConversionRun, TheCifIsNeverReplacedByItsOwnInstructionFile) {
  const std::string cif = block("mini") + block("next");
  const Outcome o = convert({{"mini.ins", cif}}, "mini.ins", {"", ""});
  // The CIF exists under the target's name, yet no question about overwriting is asked: the target
  // is refused outright, and the run goes on to the next block.
  EXPECT_EQ(o.transcript, opening("mini.ins    ") + offer("mini") + "Cannot create file mini.ins\n" + offer("next") +
                              listing + written("NEXT.INS    ") + "No (more) data_ statement(s) found\n");
  // The whole text is compared, so even a partial write to the input would show.
  EXPECT_EQ(o.files.at("mini.ins"), cif);
  EXPECT_EQ(o.files.count("next.ins"), 1u);
}

TEST(ConversionRun, RefusedNamesAreNotCreated) {
  const Outcome o = convert({{"t.cif", block("a/b") + block("ok")}}, "t.cif", {"", ""});
  // The slash is neither replaced nor dropped; the block is refused before it is read, as the
  // missing listing shows.
  EXPECT_EQ(o.transcript, opening("t.cif       ") + offer("a/b") + "Cannot create file a/b.ins\n" + offer("ok") +
                              listing + written("OK.INS      ") + "No (more) data_ statement(s) found\n");
  EXPECT_EQ(o.files.size(), 2u);
}

TEST(ConversionRun, ASymbolErrorEndsTheRunWithoutAFile) {
  // The symbol is read only after the overwrite has been accepted, so the older file must outlast
  // a run that ends between that reply and the finished text.
  const Outcome o = convert({{"t.cif", with(block("one"), "'P -1'", "'Q 1'") + block("two")}, {"one.ins", "older\n"}},
                            "t.cif", {"", "", ""});
  EXPECT_FALSE(o.stopped);
  EXPECT_EQ(o.transcript, opening("t.cif       ") + offer("one") +
                              "Target .INS file already exists. Overwrite? Y/N [Y]:" +
                              "Error in space group symbol: Q 1" + std::string(29, ' ') + "\n");
  EXPECT_EQ(o.files.at("one.ins"), "older\n");
  EXPECT_EQ(o.files.count("two.ins"), 0u);
}

TEST(ConversionRun, AFatalStopKeepsTheFilesWrittenAndLeavesNoOther) {
  // The unclosed quote follows two complete blocks. The reader meets it on the way through the
  // second block, before that block is offered.
  const std::string cif = block("one") + block("two") + "_title 'not closed\n";
  const Outcome o = convert({{"t.cif", cif}, {"two.ins", "older\n"}}, "t.cif", {"", "", ""});
  EXPECT_TRUE(o.stopped);
  EXPECT_EQ(o.transcript, opening("t.cif       ") + offer("one") + listing + written("ONE.INS     ") +
                              "PELMAR error in  t.cif  data_two    line   49\nQuoted string not closed\n");
  EXPECT_EQ(o.files.count("one.ins"), 1u);
  EXPECT_EQ(o.files.at("two.ins"), "older\n");
  // The CIF, the finished one.ins and the older two.ins; nothing half written is left.
  EXPECT_EQ(o.files.size(), 3u);
}

TEST(ConversionRun, AFileThatFailsToCloseIsToldAndTheNextBlockIsOffered) {
  // The three replies accept block one, its overwrite and block two. The failure comes at the
  // close, after the listing, so the message that the file was written must not appear for it.
  const Outcome o = convert({{"t.cif", block("one") + block("two")}, {"one.ins", "older\n"}}, "t.cif", {"", "", ""},
                            {.dictionary_check = false, .failing_close = "one.ins"});
  EXPECT_FALSE(o.stopped);
  EXPECT_EQ(o.transcript, opening("t.cif       ") + offer("one") +
                              "Target .INS file already exists. Overwrite? Y/N [Y]:" + listing +
                              "Cannot write file one.ins\n" + offer("two") + listing + written("TWO.INS     ") +
                              "No (more) data_ statement(s) found\n");
  EXPECT_EQ(o.files.at("one.ins"), "older\n");  // the older file stays
  EXPECT_EQ(o.files.count("two.ins"), 1u);
}

// The dictionary check: the dictionary found (the first one's name tried first), missing, or
// unreadable; the CIF is converted in every case.
TEST(ConversionRun, TheDictionaryFoundMissingOrUnreadable) {
  // Every name of the block but the wavelength's, in the first form.
  std::string names = "data_names\nloop_ _name\n";
  for (const char* name :
       {"_symmetry_space_group_name_H-M", "_symmetry_equiv_pos_as_xyz", "_cell_length_a", "_cell_length_b",
        "_cell_length_c", "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma", "_cell_formula_units_Z",
        "_chemical_formula_sum", "_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z",
        "_atom_site_U_iso_or_equiv"}) {
    // The names are quoted because in CIF a bare word that starts with an underscore is a data
    // name, not a value of the loop.
    names.append("'").append(name).append("'\n");
  }
  const std::string loading = "\nLoading the CIF dictionary. Please wait.....\n";
  const std::string warning = "Warning: data name _diffrn_radiation_wavelength     not in dictionary!\n";
  const std::string no_checks_missing = "CIF dictionary CIFDIC.C91 not found. No checks.\n";
  const std::string no_checks_unreadable = "CIF dictionary CIFDIC.C91 cannot be read. No checks.\n";
  const struct {
    std::map<std::string, std::string> dictionaries;
    // Empty when a dictionary is loaded without trouble.
    std::string before_reading;  // what the run says after "Loading"
    std::string warnings;        // the block's names the dictionary does not define
    const char* why;
  } cases[] = {
      {{{"cifdic.c91", names}}, "", warning, "the first dictionary"},
      {{{"cif_core.dic", names}}, "", warning, "today's dictionary when the first is absent"},
      {{{"cifdic.c91", names}, {"cif_core.dic", "data_other\n_name '_cell_length_a'\n"}},
       "",
       warning,
       "the first dictionary before today's"},
      {{}, no_checks_missing, "", "no dictionary"},
      {{{"cifdic.c91", "data_\n_name '_cell_length_a'\n"}},
       "PELMAR error in  cifdic.c91  data_    line    1\nError in data_ statement\n" + no_checks_unreadable,
       "",
       "a dictionary the reader cannot read"},
  };
  for (const auto& c : cases) {
    // A copy, since the table is const and the CIF has to be added to the dictionaries. In the
    // case with both dictionaries, the later one defines only _cell_length_a, so a single warning
    // proves that cifdic.c91 was the one used.
    std::map<std::string, std::string> given = c.dictionaries;
    given["t.cif"] = mini_block;
    const Outcome o = convert(given, "t.cif", {""}, {.dictionary_check = true, .failing_close = ""});
    // For the unreadable dictionary the reader prints its fatal message, but the stop does not
    // leave the run, which goes on without checks.
    EXPECT_FALSE(o.stopped) << c.why;
    // The order is part of the test: dictionary messages first, then the CIF's opening, then the
    // warnings about its names, and only then the offer of the block.
    EXPECT_EQ(o.transcript, loading + c.before_reading + opening("t.cif       ") + c.warnings + offer("mini") +
                                listing + written("MINI.INS    ") + "No (more) data_ statement(s) found\n")
        << c.why;
    EXPECT_EQ(o.files.count("mini.ins"), 1u) << c.why;
  }
}

/// Questions answered from a list, each one recorded: the run asks nothing else.
class ListedQuestions final : public Questions {
 public:
  explicit ListedQuestions(std::vector<std::string> names) : names_(std::move(names)) {}
  bool check_dictionary() override {
    asked.push_back("dictionary");
    return false;
  }
  std::string cif_name() override {
    asked.push_back("name");
    // The name is copied before the erase, which destroys the element it came from. Once the list
    // is used up the answer is an empty name.
    std::string name = names_.empty() ? "" : names_.front();
    if (!names_.empty()) names_.erase(names_.begin());
    return name;
  }
  bool try_another_file() override {
    asked.push_back("retry");
    return true;
  }
  bool use_block(std::string_view block_name) override {
    // The view is copied into a string of its own, because the record is read after the call has
    // returned.
    asked.push_back("use " + std::string(block_name));
    return true;
  }
  bool overwrite() override {
    asked.push_back("overwrite");
    return true;
  }
  // The questions in the order they were put; the test compares the whole list, so an extra or
  // missing one fails.
  std::vector<std::string> asked;

 private:
  std::vector<std::string> names_;
};

TEST(Dialogue, AsksItsQuestionsThroughTheInterface) {
  test_support::MemoryFileSystem files;
  files.add_file("structur.cif", block("a") + block("b"));
  files.add_file("b.ins", "older\n");
  test_support::ScriptedConsole messages;  // nothing is asked of it
  // The first name finds no file and leads to the retry. The second is put in lower case, cut to
  // eight characters and given its extension, which makes structur.cif.
  ListedQuestions questions({"nothing", "Structure_Final"});
  run_dialogue(questions, messages, files);
  // Overwriting is asked about once, after block b, since only b.ins exists beforehand.
  EXPECT_EQ(questions.asked,
            (std::vector<std::string>{"dictionary", "name", "retry", "name", "use a", "use b", "overwrite"}));
  // The texts of the questions are absent, as they belong to the interface's other implementation.
  // The lone newline before each listing comes from the run itself.
  EXPECT_EQ(messages.transcript(), "CIF file nothing.cif does not exist\n\n" + opening("structur.cif") + "\n" +
                                       listing + written("A.INS       ") + "\n" + listing + written("B.INS       ") +
                                       "No (more) data_ statement(s) found\n");
  EXPECT_EQ(files.files().at("b.ins").substr(0, 10), "TITL    b ");
}

/// A block that fills much of every table: eight operators (C 2/c), five listed types, 60 atoms
/// with half occupancies and anisotropic rows, the first with a blank in its label and outside
/// the cell.
std::string large_block() {
  std::string cif =
      "data_large\n_symmetry_space_group_name_H-M   'C 2/c'\n"
      "loop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n'-x, y, -z+1/2'\n'x+1/2, y+1/2, z'\n"
      "'-x+1/2, y+1/2, -z+1/2'\n'-x, -y, -z'\n'x, -y, z-1/2'\n'-x+1/2, -y+1/2, -z'\n'x+1/2, -y+1/2, z-1/2'\n"
      "_cell_length_a 20.1\n_cell_length_b 8.2\n_cell_length_c 15.3\n_cell_angle_alpha 90\n"
      "_cell_angle_beta 105.2\n_cell_angle_gamma 90\n_cell_formula_units_Z 8\n_diffrn_radiation_wavelength 0.71073\n"
      "loop_\n_atom_type_symbol\n_atom_type_number_in_cell\nS 8\nN 16\nO 24\nC 120\nH 160\n"
      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
      "_atom_site_U_iso_or_equiv\n_atom_site_occupancy\n'C 0' 1.1 0.2 0.3 0.02 0.5\n";
  // Starts at 1 because atom 0 is the quoted 'C 0' above, which makes 60 in all. Atom 23 gets
  // 0.031 0.22 0.35 from its remainders 3, 2 and 5. The three remainders repeat together only
  // after 630 atoms, so no two of these atoms coincide.
  for (int a = 1; a < 60; ++a) {
    cif += "C" + std::to_string(a) + " 0.0" + std::to_string(a % 10) + "1 0.2" + std::to_string(a % 7) + " 0.3" +
           std::to_string(a % 9) + " 0.03 0.5\n";
  }
  cif +=
      "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n_atom_site_aniso_U_33\n"
      "_atom_site_aniso_U_23\n_atom_site_aniso_U_13\n_atom_site_aniso_U_12\n";
  // 'C 0' gets no row here and so keeps its isotropic value.
  for (int a = 1; a < 60; ++a) cif += "C" + std::to_string(a) + " .01 .02 .03 .004 .005 .006\n";
  return cif;
}

// Compares one run over two blocks with a separate run for each. Anything left in the structure or
// the writer from the large block would change the small block's file or messages.
TEST(ConversionRun, ASmallBlockAfterALargeOneKeepsNothingOfIt) {
  const std::string end = "No (more) data_ statement(s) found\n";
  const Outcome large = convert({{"t.cif", large_block()}}, "t.cif", {""});
  const Outcome small = convert({{"t.cif", block("small")}}, "t.cif", {""});
  const Outcome both = convert({{"t.cif", large_block() + block("small")}}, "t.cif", {"", ""});
  // Checked first because at() below throws when the file is missing.
  ASSERT_EQ(large.files.count("large.ins"), 1u);
  ASSERT_EQ(small.files.count("small.ins"), 1u);
  // The large block's file and messages, then the small block's as a run of its own gives them.
  EXPECT_EQ(both.files.at("large.ins"), large.files.at("large.ins"));
  EXPECT_EQ(both.files.at("small.ins"), small.files.at("small.ins"));
  // The closing line appears once, at the end of the joint run, and the opening once, at its
  // start. So the large run loses its closing line and the small run its opening before the two
  // are joined.
  const std::string large_part = large.transcript.substr(0, large.transcript.size() - end.size());
  const std::string small_part = small.transcript.substr(opening("t.cif       ").size());
  EXPECT_EQ(both.transcript, large_part + small_part);
  // The large block does fill what the small one must not inherit.
  EXPECT_NE(large.transcript.find("Warning: atom label C 0 holds a blank"), std::string::npos) << large.transcript;
  // The small block is P -1 and needs no SYMM record, so operators kept from the large one would
  // show up in its file.
  EXPECT_NE(large.files.at("large.ins").find("SYMM"), std::string::npos);
}

}  // namespace

}  // namespace run
