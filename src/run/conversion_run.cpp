// The block loop of one CIF: each accepted block read into its structure, then written whole.
#include "run/conversion_run.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "cifreader/cif_reader.h"
#include "platform/program_stop.h"
#include "run/block_sections.h"
#include "run/file_names.h"
#include "run/instruction_writer.h"
#include "run/structure_data.h"
#include "symmetry/operator_row.h"
#include "text/fixed_text.h"
#include "text/text_helpers.h"

namespace run {

namespace {

constexpr std::string_view dictionary_file_name = "cifdic.c91";
/// Read when the first is absent: today's core dictionary, under the name it is published with.
constexpr std::string_view current_dictionary_file_name = "cif_core.dic";
constexpr std::string_view loading_dictionary_text = " Loading the CIF dictionary. Please wait.....";
constexpr std::string_view dictionary_missing_text = " CIF dictionary CIFDIC.C91 not found. No checks.";
constexpr std::string_view dictionary_unreadable_text = " CIF dictionary CIFDIC.C91 cannot be read. No checks.";
constexpr std::string_view current_dictionary_unreadable_text =
    " CIF dictionary CIF_CORE.DIC cannot be read. No checks.";
constexpr std::string_view reading_text = " Reading data from ";
constexpr std::string_view no_more_blocks_text = " No (more) data_ statement(s) found";
constexpr std::string_view cannot_create_text = " Cannot create file ";
constexpr std::string_view cannot_write_text = " Cannot write file ";
constexpr std::string_view written_text = " >> KAVEL format file ";
constexpr std::string_view written_end_text = " written.";
constexpr std::string_view shared_file_text = " Warning: block ";
constexpr std::string_view shared_file_end_text = " has the same file name as block ";

enum class OfferOutcome { next_block, end_run };

class ConversionRun {
 public:
  ConversionRun(Questions& questions, platform::MessageSink& messages, platform::FileSystem& files)
      : questions_(questions), messages_(messages), files_(files), reader_(messages, files) {}

  void run(std::string_view cif_name, bool dictionary_check_enabled) {
    reader_.units_(cifreader::reader_units::cif, cifreader::reader_units::output, cifreader::reader_units::scratch,
                   cifreader::reader_units::message);
    if (dictionary_check_enabled) {
      messages_.write_record("");
      messages_.write_record(loading_dictionary_text);
      load_dictionary();
    }
    messages_.write_record("");
    messages_.write_record(std::string(reading_text) + shown_cif_name(cif_name));
    messages_.write_record("");
    reader_.open_(cif_name);
    // The file open_ has read, found as an input is found.
    cif_path_ = files_.find_input(cif_name).value_or("");
    while (true) {
      if (!reader_.block_(" ")) {
        messages_.write_record(no_more_blocks_text);
        return;
      }
      if (offer_block() == OfferOutcome::end_run) return;
    }
  }

 private:
  /// A dictionary that is absent, cannot be read (its error records written) or gives no name
  /// leaves the run without checks; the CIF is converted all the same. Without cifdic.c91,
  /// cif_core.dic is read, and the message names the file read.
  void load_dictionary() {
    std::string_view unreadable = dictionary_unreadable_text;
    try {
      bool loaded = reader_.dict_(dictionary_file_name, "valid");
      if (!loaded) {
        unreadable = current_dictionary_unreadable_text;
        loaded = reader_.dict_(current_dictionary_file_name, "valid");
      }
      if (!loaded) {
        messages_.write_record(dictionary_missing_text);
      } else if (reader_.dictionary_count() == 0) {
        messages_.write_record(unreadable);
      }
    } catch (const platform::FatalStop&) {
      messages_.write_record(unreadable);
    }
  }

  OfferOutcome offer_block() {
    const std::string_view block_name = reader_.block_name();
    const std::string_view shown_block = block_name.substr(0, text::trimmed_length(block_name));
    messages_.write_record("");
    if (!questions_.use_block(shown_block)) return OfferOutcome::next_block;

    initialise_structure_data(data_);
    text::FixedText<file_name_length> file_name = instruction_file_name(block_name);
    const std::string path(file_name.trimmed());
    const auto cannot_create = [&] {
      messages_.write_record(std::string(cannot_create_text) + path);
      return OfferOutcome::next_block;
    };
    if (is_refused_file_name(path) || files_.cannot_hold(path)) return cannot_create();
    // Nor may the file replace the CIF being read (a CIF named like its own instruction file);
    // only a name that leads to a file can lead to that one.
    const bool exists = files_.exists(path);
    if (exists && !cif_path_.empty() && files_.same_file(path, cif_path_)) return cannot_create();
    if (exists) {
      warn_on_shared_file(path, shown_block);
      if (!questions_.overwrite()) return OfferOutcome::end_run;
    }

    // Created before the sections are read, so that a file that cannot be created is told first.
    std::unique_ptr<platform::OutputFile> out = files_.create_output(path);
    if (!out) return cannot_create();
    const BlockResult result = read_block(reader_, messages_, operator_parser_, data_);
    if (result != BlockResult::complete) {
      out->close_delete();
      return result == BlockResult::end_run ? OfferOutcome::end_run : OfferOutcome::next_block;
    }
    write_instruction_file(data_, *out);
    if (!out->close_keep()) {
      messages_.write_record(std::string(cannot_write_text) + path);
      return OfferOutcome::next_block;
    }
    written_files_.push_back({path, std::string(shown_block)});
    text::make_upper(file_name);
    messages_.write_record("");
    messages_.write_record(std::string(written_text) + std::string(file_name.view()) + std::string(written_end_text));
    return OfferOutcome::next_block;
  }

  /// The file about to be replaced was written moments ago by an earlier block of this run: the
  /// default answer would lose it, so the user is told which block wrote it last.
  void warn_on_shared_file(const std::string& path, std::string_view block_name) {
    for (auto written = written_files_.rbegin(); written != written_files_.rend(); ++written) {
      if (written->path != path && !files_.same_file(written->path, path)) continue;
      messages_.write_record(std::string(shared_file_text) + std::string(block_name) +
                             std::string(shared_file_end_text) + written->block_name);
      return;
    }
  }

  Questions& questions_;
  platform::MessageSink& messages_;
  platform::FileSystem& files_;
  cifreader::CifReader reader_;
  std::string cif_path_;  // the file the CIF was read from
  structure_data data_;
  symmetry::OperatorParser operator_parser_{messages_};  // kept for the whole run, as its diagnostics show
  struct WrittenFile {
    std::string path;
    std::string block_name;  // without trailing blanks
  };
  std::vector<WrittenFile> written_files_;  // the instruction files of this run, in the order written
};

}  // namespace

void convert_cif(std::string_view cif_name, bool dictionary_check_enabled, Questions& questions,
                 platform::MessageSink& messages, platform::FileSystem& files) {
  // structure_data is large (the operator, group and atom tables): keep the run off the stack.
  auto run = std::make_unique<ConversionRun>(questions, messages, files);
  run->run(cif_name, dictionary_check_enabled);
}

}  // namespace run
