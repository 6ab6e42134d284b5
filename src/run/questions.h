// The five questions the program asks; the dialogue puts them to the user on the console.
#pragma once

#include <string>
#include <string_view>

namespace run {

class Questions {
 public:
  virtual ~Questions() = default;

  /// Whether the data names are checked against the dictionary (default no).
  virtual bool check_dictionary() = 0;
  /// The CIF's name as typed, the whole reply line.
  virtual std::string cif_name() = 0;
  /// After a name that finds no file: whether another is tried (default yes).
  virtual bool try_another_file() = 0;
  /// Whether the block of that name (no trailing blanks) is converted (default yes).
  virtual bool use_block(std::string_view block_name) = 0;
  /// Whether an existing instruction file is replaced (default yes); no ends the run.
  virtual bool overwrite() = 0;
};

}  // namespace run
