// Micro-benchmarks of the CIF reader: file intake, tokenizer, block scan and loop walks.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cifreader/cif_reader.h"
#include "cifreader/source_text.h"
#include "cifreader/tokenizer.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program_stop.h"
#include "synthetic_cif.h"

namespace {

// Times the CIF reader from opening a file down to reading single values, over synthetic texts.
// The tokenizer runs directly on a loaded SourceText, while the other benchmarks go through
// OpenReader, which writes the text to a temporary file and opens it before timing starts. The
// value walks also enter their block beforehand, because numval_ and textval_ read from the
// current block. Both large texts are built on first use and shared.
constexpr int reflection_rows = 150000;
constexpr int block_count = 200;

/// A console that shows nothing and has no replies.
class SilentConsole final : public platform::Console {
 public:
  void write_record(std::string_view) override {}
  std::string ask(std::string_view) override { throw platform::InputEnded{}; }
};

/// The text written to a file of its own on disk, removed again when done.
class BenchFile {
 public:
  // The process id separates benchmark programs running at once and the counter separates files
  // within one program, so no two live objects overwrite or remove each other's file.
  explicit BenchFile(const std::string& text)
      : path_((std::filesystem::temp_directory_path() /
               ("cif2kavel_bench_" + std::to_string(::getpid()) + "_" + std::to_string(++count_) + ".cif"))
                  .string()),
        size_(text.size()) {
    // The unnamed stream is closed at the end of this statement, so the text is flushed before a
    // reader opens the path. Binary mode keeps the bytes on disk equal to size_.
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~BenchFile() { std::remove(path_.c_str()); }
  BenchFile(const BenchFile&) = delete;
  BenchFile& operator=(const BenchFile&) = delete;
  const std::string& path() const { return path_; }
  std::size_t size() const { return size_; }

 private:
  static inline int count_ = 0;
  std::string path_;
  std::size_t size_;
};

/// A reader over one file on disk, opened once, as the program reads it.
struct OpenReader {
  SilentConsole console;
  platform::DiskFileSystem files;
  BenchFile file;
  // Declared after console and files, since members are initialised in declaration order and the
  // reader is constructed from both.
  cifreader::CifReader reader{console, files};
  std::size_t size = 0;

  explicit OpenReader(const std::string& text) : file(text), size(text.size()) {
    if (!reader.open_(file.path())) throw std::runtime_error("the benchmark file was not opened");
  }
};

// The local static is built on the first call, before the caller's timed loop, and the reference
// stays valid until the program ends.
const std::string& big_file() {
  static const std::string text = bench::structure_block("big") + bench::reflections(reflection_rows);
  return text;
}

const std::string& blocks_file() {
  static const std::string text = bench::many_blocks(block_count);
  return text;
}

void BM_OpenFile(benchmark::State& state) {
  OpenReader r(big_file());
  for (auto _ : state) benchmark::DoNotOptimize(r.reader.open_(r.file.path()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * r.size));
  // Fixed text that does not follow reflection_rows; change the two together.
  state.SetLabel("open_ of a 150,000-reflection file: read from disk, long lines looked for");
}
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMillisecond);

/// The tokenizer from the first line to the end of the text; a text field is passed over as the block
/// scan passes it.
void tokenize(benchmark::State& state, const std::string& text) {
  cifreader::SourceText source;
  source.load(platform::FileBytes(std::string(text)));
  cifreader::Token token;
  std::int64_t tokens = 0;
  for (auto _ : state) {
    // A fresh cursor restarts each pass at the first byte. Its pointers lead into the text held by
    // source, which must stay loaded and unchanged while they are in use.
    cifreader::TextCursor cursor;
    cursor.end = source.text().data() + source.text().size();
    cursor.at = source.text().data();
    cursor.before_line = true;
    while (cifreader::scan_token(cursor, token) && token.kind != cifreader::TokenKind::fini) {
      ++tokens;
      // The field is already counted as one token; passing it keeps the 150,000 reflection lines
      // in big_file from being scanned as words.
      if (token.kind == cifreader::TokenKind::text) cifreader::pass_text_field(cursor);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["tokens"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}

void BM_TokenizerBlocks(benchmark::State& state) { tokenize(state, blocks_file()); }
BENCHMARK(BM_TokenizerBlocks)->Unit(benchmark::kMillisecond);

void BM_TokenizerReflections(benchmark::State& state) { tokenize(state, big_file()); }
BENCHMARK(BM_TokenizerReflections)->Unit(benchmark::kMillisecond);

void BM_BlockScanBlocks(benchmark::State& state) {
  OpenReader r(blocks_file());
  int blocks = 0;
  for (auto _ : state) {
    // The named call starts again at the first line; the others go on block by block.
    bool found = r.reader.block_(bench::first_block_name);
    while (found) {
      ++blocks;
      found = r.reader.block_(" ");
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * r.size));
  state.counters["blocks"] = benchmark::Counter(blocks, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BlockScanBlocks)->Unit(benchmark::kMillisecond);

void BM_BlockScanReflections(benchmark::State& state) {
  OpenReader r(big_file());
  // Asking by name restarts the search at the first line, so every iteration scans the text; a
  // blank name would look for a block after the only one.
  for (auto _ : state) benchmark::DoNotOptimize(r.reader.block_("big"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * r.size));
  state.SetLabel("one block: 300 atoms, a text field and a loop of 150,000 rows");
}
BENCHMARK(BM_BlockScanReflections)->Unit(benchmark::kMillisecond);

/// Walks the atom sites and the aniso rows of one block the way the atom records are read.
void BM_LoopWalkAtoms(benchmark::State& state) {
  OpenReader r(bench::structure_block("atoms"));
  r.reader.block_(" ");
  // The names folded once, as the program's constant names are.
  static constexpr cifreader::DataName label_name{"_atom_site_label"};
  static constexpr cifreader::DataName type_symbol_name{"_atom_site_type_symbol"};
  static constexpr cifreader::DataName aniso_label_name{"_atom_site_aniso_label"};
  // Occupancy is asked for before U, the reverse of the column order in structure_block, so the
  // reads do not run strictly from left to right.
  static constexpr std::array<cifreader::DataName, 5> site_numbers = {"_atom_site_fract_x", "_atom_site_fract_y",
                                                                      "_atom_site_fract_z", "_atom_site_occupancy",
                                                                      "_atom_site_U_iso_or_equiv"};
  static constexpr std::array<cifreader::DataName, 6> aniso_numbers = {
      "_atom_site_aniso_U_11", "_atom_site_aniso_U_22", "_atom_site_aniso_U_33",
      "_atom_site_aniso_U_23", "_atom_site_aniso_U_13", "_atom_site_aniso_U_12"};
  std::int64_t packets = 0;
  text::FixedText<80> label;
  text::FixedText<8> symbol;
  float value = 0.0f;
  float su = 0.0f;
  for (auto _ : state) {
    // A packet is read before loop_more is asked whether another follows. The false answer ends
    // the walk, so the next one starts at a first packet again: 300 site packets, then 180 aniso
    // packets, 480 an iteration.
    do {
      r.reader.textval_(label_name, label);
      r.reader.textval_(type_symbol_name, symbol);
      for (const cifreader::DataName& name : site_numbers) r.reader.numval_(name, value, su);
      ++packets;
    } while (r.reader.loop_more());
    do {
      r.reader.textval_(aniso_label_name, label);
      for (const cifreader::DataName& name : aniso_numbers) r.reader.numval_(name, value, su);
      ++packets;
    } while (r.reader.loop_more());
    benchmark::DoNotOptimize(value);
  }
  state.counters["packets"] = benchmark::Counter(static_cast<double>(packets), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoopWalkAtoms)->Unit(benchmark::kMicrosecond);

/// Walks the 150,000-row _refln loop, five numbers a packet.
void BM_LoopWalkReflections(benchmark::State& state) {
  OpenReader r(big_file());
  r.reader.block_(" ");
  // Plain views, not DataName constants prepared ahead as in BM_LoopWalkAtoms, so the two packet
  // rates also differ in how names are passed.
  constexpr std::array<std::string_view, 5> names = {"_refln_index_h", "_refln_index_k", "_refln_index_l",
                                                     "_refln_F_squared_meas", "_refln_F_squared_sigma"};
  std::int64_t packets = 0;
  float value = 0.0f;
  float su = 0.0f;
  for (auto _ : state) {
    // Each iteration must run the walk to its end, 150,000 packets and 750,000 numbers, or the
    // next would go on from the middle of the loop.
    do {
      for (const std::string_view name : names) r.reader.numval_(name, value, su);
      ++packets;
    } while (r.reader.loop_more());
    benchmark::DoNotOptimize(value);
  }
  state.counters["packets"] = benchmark::Counter(static_cast<double>(packets), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoopWalkReflections)->Unit(benchmark::kMillisecond);

}  // namespace
