// Operator selection by pairs and the operator text of the SYMM records.
#include "symmetry/symm_records.h"

#include <array>
#include <cstdlib>
#include <string>

#include "insfile/records.h"
#include "symmetry/operator_relations.h"
#include "symmetry/operator_text.h"

namespace symmetry {

// Slot i takes part as the earlier operator of a pair whether or not it is kept itself.
std::array<bool, OperatorTable::max_operators> written_slots(int lattice_code, const OperatorTable& operators) {
  std::array<bool, OperatorTable::max_operators> keep;
  keep.fill(true);
  const int lattice = std::abs(lattice_code);
  const bool inversion_supplied = lattice_code > 0;
  const auto slot = [&](int n) -> const SymmetryOperator& {
    return operators.operator_table[static_cast<std::size_t>(n)];
  };
  for (int i = 0; i < operators.operator_count; ++i) {
    const Translation t1 = translation_of(slot(i));
    for (int j = i + 1; j < operators.operator_count; ++j) {
      const SymmetryOperator& b = slot(j);
      const Translation t2 = translation_of(b);
      const bool implied = same_rotation(b, identity_operator) ||
                           (inversion_supplied && same_rotation(b, negative_unit_operator)) ||
                           (inversion_supplied && opposite_rotation(slot(i), b) && opposite_translation(t1, t2)) ||
                           (lattice != 1 && same_rotation(slot(i), b) && centring_related(t1, t2, lattice));
      if (implied) keep[static_cast<std::size_t>(j)] = false;
    }
  }
  return keep;
}

namespace {

// Writes one record, or two when it is wider than a line: the first ends after the comma of
// row 2 when that keeps it within 78 columns, else after the comma of row 1, and then " =";
// the rest follows behind four blanks, as the instruction format continues a record.
void write_record_split(platform::RecordWriter& out, const std::string& text,
                        const std::array<std::size_t, 2>& commas) {
  const std::string record = insfile::symm_record(text);
  if (static_cast<int>(record.size()) <= symm_line_limit) {
    out.write_record(record);
    return;
  }
  const std::size_t keyword_columns = record.size() - text.size();
  std::size_t split = commas[0];
  if (static_cast<int>(keyword_columns + commas[1] + 1) <= symm_line_limit - 2) split = commas[1];
  out.write_record(insfile::symm_record(text.substr(0, split + 1)) + " =");
  std::string continuation(4, ' ');
  continuation.append(text, split + 1);
  out.write_record(continuation);
}

}  // namespace

void write_symm_records(platform::RecordWriter& out, int lattice_code, const OperatorTable& operators) {
  const auto keep = written_slots(lattice_code, operators);
  for (int j = 1; j < operators.operator_count; ++j) {
    if (!keep[static_cast<std::size_t>(j)]) continue;
    const SymmetryOperator& op = operators.operator_table[static_cast<std::size_t>(j)];
    std::string text;
    std::array<std::size_t, 2> commas{};
    for (std::size_t r = 0; r < 3; ++r) {
      format_operator_row(text, op[r][0], op[r][1], op[r][2], op[r][3]);
      if (r < 2) {
        commas[r] = text.size();
        text += ',';
      }
    }
    write_record_split(out, text, commas);
  }
}

}  // namespace symmetry
