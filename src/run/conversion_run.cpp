// The block loop of one CIF, and the sections of one accepted block in record order.
#include "run/conversion_run.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "cifreader/cif_reader.h"
#include "composition/atom_records.h"
#include "composition/scattering_types.h"
#include "insfile/records.h"
#include "platform/program_stop.h"
#include "run/cell_and_title.h"
#include "run/item_names.h"
#include "run/replies.h"
#include "run/structure_data.h"
#include "symmetry/lattice_type.h"
#include "symmetry/listed_centring.h"
#include "symmetry/operator_parser.h"
#include "symmetry/space_group.h"
#include "symmetry/symm_records.h"
#include "text/fixed_text.h"
#include "text/text_helpers.h"

namespace run {

namespace {

/// A file name as typed, and as formed for an instruction file: 12 characters.
constexpr std::size_t file_name_length = 12;

constexpr std::string_view dictionary_file_name = "cifdic.c91";
/// Read when the first is absent: today's core dictionary, under the name it is published with.
constexpr std::string_view current_dictionary_file_name = "cif_core.dic";
constexpr std::string_view loading_dictionary_text = " Loading the CIF dictionary. Please wait.....";
constexpr std::string_view dictionary_missing_text = " CIF dictionary CIFDIC.C91 not found. No checks.";
constexpr std::string_view dictionary_unreadable_text = " CIF dictionary CIFDIC.C91 cannot be read. No checks.";
constexpr std::string_view reading_text = " Reading data from ";
constexpr std::string_view no_more_blocks_text = " No (more) data_ statement(s) found";
constexpr std::string_view offer_text = " Use the data in block ";
constexpr std::string_view offer_end_text = " ? Y/N [Y]:";
constexpr std::string_view overwrite_text = " Target .INS file already exists. Overwrite? Y/N [Y]:";
constexpr std::string_view no_space_group_text = " No suitable space group information";
constexpr std::string_view no_operators_text = " No equivalent position information";
constexpr std::string_view cannot_create_text = " Cannot create file ";
constexpr std::string_view cannot_write_text = " Cannot write file ";
constexpr std::string_view written_text = " >> KAVEL format file ";
constexpr std::string_view written_end_text = " written.";
constexpr std::string_view shared_file_text = " Warning: block ";
constexpr std::string_view shared_file_end_text = " has the same file name as block ";

/// A name the file system must not see: it would leave the working directory or hold control codes.
bool is_refused_file_name(std::string_view name) {
  for (const char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || code < 32 || code == 127) return true;
  }
  return false;
}

/// Fetches the first of `names` that gives a text value into `text`; the name used, or nothing.
template <std::size_t N>
const cifreader::DataName* first_text_value(cifreader::CifReader& reader,
                                            const std::array<cifreader::DataName, N>& names, std::span<char> text) {
  for (const cifreader::DataName& name : names) {
    if (reader.textval_(name, text)) return &name;
  }
  return nullptr;
}

enum class BlockOutcome { next_block, end_run };

class ConversionRun {
 public:
  ConversionRun(platform::Console& console, platform::FileSystem& files)
      : console_(console), files_(files), reader_(console, files) {}

  void run(std::string_view cif_name, bool dictionary_check_enabled) {
    reader_.units_(cifreader::reader_units::cif, cifreader::reader_units::output, cifreader::reader_units::scratch,
                   cifreader::reader_units::message);
    if (dictionary_check_enabled) {
      console_.write_record("");
      console_.write_record(loading_dictionary_text);
      load_dictionary();
    }
    console_.write_record("");
    // A short name keeps the 12-character field of the old file names; a longer one is shown whole.
    const std::string shown = cif_name.size() <= file_name_length
                                  ? std::string(text::FixedText<file_name_length>(cif_name).view())
                                  : std::string(cif_name);
    console_.write_record(std::string(reading_text) + shown);
    console_.write_record("");
    reader_.open_(cif_name);
    // The file open_ has read, found as an input is found.
    cif_path_ = files_.find_input(cif_name).value_or("");
    while (true) {
      if (!reader_.block_(" ")) {
        console_.write_record(no_more_blocks_text);
        return;
      }
      if (offer_block() == BlockOutcome::end_run) return;
    }
  }

 private:
  /// A dictionary that is absent or cannot be read (its error records written) leaves the run
  /// without checks; the CIF is converted all the same. Without cifdic.c91, cif_core.dic is read.
  void load_dictionary() {
    try {
      if (!reader_.dict_(dictionary_file_name, "valid") && !reader_.dict_(current_dictionary_file_name, "valid")) {
        console_.write_record(dictionary_missing_text);
      }
    } catch (const platform::FatalStop&) {
      console_.write_record(dictionary_unreadable_text);
    }
  }

  BlockOutcome offer_block() {
    const std::string_view block_name = reader_.block_name();
    const auto n = static_cast<std::size_t>(text::trimmed_length(block_name));
    console_.write_record("");
    const std::string offer =
        std::string(offer_text) + std::string(block_name.substr(0, n)) + std::string(offer_end_text);
    if (answered_no(console_.ask(offer))) return BlockOutcome::next_block;

    initialise_structure_data(data_);
    // The first eight bytes of the name, or fewer where the eighth falls inside a UTF-8 character.
    text::FixedText<file_name_length> file_name(
        std::string(block_name.substr(0, text::utf8_cut_length(block_name.substr(0, n), 8))) + ".ins");
    const std::string path(file_name.trimmed());
    // Nor may the file replace the CIF being read (a CIF named like its own instruction file).
    if (is_refused_file_name(path) || files_.cannot_hold(path) ||
        (!cif_path_.empty() && files_.same_file(path, cif_path_))) {
      console_.write_record(std::string(cannot_create_text) + path);
      return BlockOutcome::next_block;
    }
    if (files_.exists(path)) {
      warn_on_shared_file(path, block_name.substr(0, n));
      if (answered_no(console_.ask(overwrite_text))) return BlockOutcome::end_run;
    }

    std::unique_ptr<platform::OutputFile> out = files_.create_output(path);
    if (!out) {
      console_.write_record(std::string(cannot_create_text) + path);
      return BlockOutcome::next_block;
    }
    const BlockOutcome outcome = write_sections(*out);
    if (!completed_) {
      out->close_delete();
      return outcome;
    }
    if (!out->close_keep()) {
      console_.write_record(std::string(cannot_write_text) + path);
      return BlockOutcome::next_block;
    }
    written_files_.push_back({path, std::string(block_name.substr(0, n))});
    text::make_upper(file_name);
    console_.write_record("");
    console_.write_record(std::string(written_text) + std::string(file_name.view()) + std::string(written_end_text));
    return BlockOutcome::next_block;
  }

  /// The file about to be replaced was written moments ago by an earlier block of this run: the
  /// default answer would lose it, so the user is told which block wrote it last.
  void warn_on_shared_file(const std::string& path, std::string_view block_name) {
    for (auto written = written_files_.rbegin(); written != written_files_.rend(); ++written) {
      if (written->path != path && !files_.same_file(written->path, path)) continue;
      console_.write_record(std::string(shared_file_text) + std::string(block_name) +
                            std::string(shared_file_end_text) + written->block_name);
      return;
    }
  }

  /// Writes every section in record order; sets completed_ when the file is whole.
  BlockOutcome write_sections(platform::OutputFile& out) {
    completed_ = false;
    text::FixedText<symmetry::space_group_symbol_length> symbol;
    if (first_text_value(reader_, space_group_symbol_names, symbol) == nullptr) {
      console_.write_record(no_space_group_text);
      return BlockOutcome::next_block;
    }
    write_title_record(out, reader_.block_name(), symbol.view());
    if (!write_cell_records(reader_, console_, data_, out)) return BlockOutcome::next_block;

    text::FixedText<symmetry::operator_text_length> operator_text;
    const cifreader::DataName* const operator_name =
        first_text_value(reader_, equivalent_position_names, operator_text);
    if (operator_name == nullptr) {
      console_.write_record(no_operators_text);
      return BlockOutcome::next_block;
    }
    while (true) {
      // The text as the CIF gives it names its operators in the warnings (the parser upper-cases it).
      const text::FixedText<symmetry::operator_text_length> given_text = operator_text;
      const int first_slot = data_.operators.operator_count;
      if (!symmetry::parse_equiv_position(operator_text, data_.operators, digits_, console_))
        return BlockOutcome::next_block;
      for (int slot = first_slot; slot < data_.operators.operator_count; ++slot) {
        operator_texts_[static_cast<std::size_t>(slot)] = given_text;
      }
      if (!reader_.loop_more()) break;
      if (!reader_.textval_(*operator_name, operator_text)) {
        console_.write_record(no_operators_text);
        return BlockOutcome::next_block;
      }
    }

    const int lattice_code = symmetry::lattice_type(symbol.view(), data_.cell, data_.operators, console_);
    if (lattice_code == 0) return BlockOutcome::end_run;
    out.write_record(insfile::latt_record(lattice_code));
    if (data_.operators.operator_count > 1) symmetry::write_symm_records(out, lattice_code, data_.operators);
    if (symmetry::lacks_centring_translations(data_.operators, lattice_code))
      console_.write_record(symmetry::missing_centring_warning(lattice_code));
    symmetry::form_space_group(data_.operators, lattice_code, symmetry_.group);
    symmetry_.metric = symmetry::cell_metric(data_.cell);
    symmetry::warn_on_symmetry(symmetry_, data_.operators, operator_texts_, console_);

    if (!composition::write_scattering_types(reader_, console_, data_.formula_units, data_.scattering, out)) {
      return BlockOutcome::next_block;
    }
    if (!composition::write_atom_records(reader_, console_, data_.scattering, data_.atoms, out, symmetry_)) {
      return BlockOutcome::next_block;
    }
    out.write_record(insfile::hklf_record);
    out.write_record(insfile::end_record);
    completed_ = true;
    return BlockOutcome::next_block;
  }

  platform::Console& console_;
  platform::FileSystem& files_;
  cifreader::CifReader reader_;
  std::string cif_path_;  // the file the CIF was read from
  structure_data data_;
  symmetry::DigitBuffer digits_;  // kept for the whole run, as its diagnostics show
  std::array<text::FixedText<symmetry::operator_text_length>, symmetry::OperatorTable::max_operators>
      operator_texts_;               // by slot
  symmetry::SiteSymmetry symmetry_;  // the group of the block's LATT and SYMM records, with its cell
  bool completed_ = false;
  struct WrittenFile {
    std::string path;
    std::string block_name;  // without trailing blanks
  };
  std::vector<WrittenFile> written_files_;  // the instruction files of this run, in the order written
};

}  // namespace

void convert_cif(std::string_view cif_name, bool dictionary_check_enabled, platform::Console& console,
                 platform::FileSystem& files) {
  // structure_data is large (the operator and atom tables): keep the run off the stack.
  auto run = std::make_unique<ConversionRun>(console, files);
  run->run(cif_name, dictionary_check_enabled);
}

}  // namespace run
