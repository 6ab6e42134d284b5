// The writer: a structure's records in record order, taken from the structure as it stands when
// the writer runs.
#include "run/instruction_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cifreader/cif_reader.h"
#include "run/block_sections.h"
#include "run_fixture.h"
#include "support/memory_file_system.h"
#include "support/record_capture.h"
#include "support/scripted_console.h"

namespace run {

namespace {

struct Block {
  test_support::ScriptedConsole console;
  test_support::MemoryFileSystem files;
  cifreader::CifReader reader{console, files};
  symmetry::OperatorParser parser{console};
  structure_data data;
};

std::unique_ptr<Block> read(const std::string& cif) {
  auto block = std::make_unique<Block>();
  block->files.add_file("t.cif", cif);
  block->reader.open_("t.cif");
  block->reader.block_(" ");
  initialise_structure_data(block->data);
  EXPECT_EQ(read_block(block->reader, block->console, block->parser, block->data), BlockResult::complete);
  return block;
}

std::string written(const structure_data& data) {
  test_support::RecordCapture out;
  write_instruction_file(data, out);
  return out.text();
}

const std::string mini_ins =
    "TITL    mini in space group P -1                                                \n"
    "CELL    1.54178   5.1234   6.2000   7.3500   90.000  101.230   90.000\n"
    "ZERR    2          .0005    .1000    .0000     .000     .020     .000\n"
    "LATT    1\n"
    "SFAC     C    H    O \n"
    "UNIT       4    8    2\n"
    "C1      1    .10000    .20000    .30000  11.00000    .02000\n"
    "O1      3    .50000   -.25000    .75000  11.00000    .03000\n"
    "H1A     2    .11100    .22200    .33300  11.00000    .05000\n"
    "HKLF    4\n"
    "END\n";

TEST(InstructionWriter, RecordsInRecordOrder) { EXPECT_EQ(written(read(run_test::mini_block)->data), mini_ins); }

TEST(InstructionWriter, TakesThePartsAsTheyStandWhenItRuns) {
  auto block = read(run_test::mini_block);
  // A check after the atoms may change UNIT's contents: the writer takes them as they are then.
  block->data.scattering.types[1].cell_content = 7.5f;
  block->data.atoms.sites[2].occupancy = 0.5f;
  std::string expected = run_test::with(mini_ins, "UNIT       4    8    2\n", "UNIT       4.0    7.5    2.0\n");
  expected = run_test::with(expected, "  11.00000    .05000\n", "  10.50000    .05000\n");
  EXPECT_EQ(written(block->data), expected);
}

TEST(InstructionWriter, SymmRecordsOfTheSelectedSlotsOnly) {
  auto block = read(run_test::with(run_test::with(run_test::mini_block, "'P -1'", "'P 21'"), "'-x, -y, -z'",
                                   "'-x, y+1/2, -z'\n'x, y, z'\n'-x, 1/2+y, -z'"));
  EXPECT_EQ(block->data.symmetry.operators.operator_count, 3u);  // the identity is dropped when read
  const std::string text = written(block->data);
  EXPECT_NE(text.find("LATT   -1\nSYMM     - X, 1/2 + Y, - Z\nSYMM     - X, 1/2 + Y, - Z\nSFAC"), std::string::npos)
      << text;
  block->data.symmetry.operators.slots[2].symm = false;
  EXPECT_NE(written(block->data).find("LATT   -1\nSYMM     - X, 1/2 + Y, - Z\nSFAC"), std::string::npos);
}

TEST(InstructionWriter, CodesEachOccupancyFromTheGivenOccupancyAndTheSiteOrder) {
  struct Case {
    float occupancy;
    int site_order;
    float coded;
  };
  const Case cases[] = {
      {1.0f, 1, 11.0f},                    // a full site in a general position
      {0.5f, 1, 10.5f},                    // half occupied
      {1.0f, 2, 10.5f},                    // on a twofold axis
      {1.0f, 3, 10.0f + 1.0f / 3.0f},      // on a threefold axis: as float arithmetic gives it
      {0.25f, 48, 10.0f + 0.25f / 48.0f},  // a quarter on an m -3 m site
  };
  for (const Case& c : cases) {
    composition::AtomSite site;
    site.occupancy = c.occupancy;
    site.site_order = c.site_order;
    EXPECT_EQ(coded_occupancy(site), c.coded) << c.occupancy << " " << c.site_order;
  }
}

}  // namespace

}  // namespace run
