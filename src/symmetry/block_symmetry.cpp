// Reading the operators of a block, and the lattice code, the SYMM slots and the group they give.
#include "symmetry/block_symmetry.h"

#include "cifreader/item_names.h"
#include "cifreader/list_reader.h"
#include "symmetry/lattice_type.h"
#include "symmetry/listed_centring.h"
#include "symmetry/operator_parser.h"

namespace symmetry {

void initialise_block_symmetry(BlockSymmetry& symmetry) {
  // Only the slots below the count are read: each is set when its operator is added.
  symmetry.operators.operator_count = 1;
  symmetry.operators.slots[0] = OperatorSlot{};
  symmetry.lattice_code = 0;
  symmetry.not_a_group = false;
  symmetry.symbol_item = SymbolItem::hermann_mauguin;
  symmetry.not_the_cifs_group = false;
}

bool read_operators(cifreader::CifReader& reader, platform::MessageSink& messages, OperatorParser& parser,
                    BlockSymmetry& symmetry) {
  // A list of one column, its key: the first of its names that gives a text walks it.
  cifreader::ListReader list(reader, messages, cifreader::item_names::symmetry_equiv_pos_as_xyz, {});
  text::FixedText<operator_text_length> operator_text;
  if (!list.next_row(operator_text)) {
    messages.write_record(no_operators_message);
    return false;
  }
  OperatorTable& operators = symmetry.operators;
  while (true) {
    // The text as the CIF gives it names its operators in the warnings (the parser upper-cases it).
    const text::FixedText<operator_text_length> given_text = operator_text;
    const std::size_t first_slot = operators.operator_count;
    if (!parser.parse(operator_text, operators)) return false;
    for (std::size_t slot = first_slot; slot < operators.operator_count; ++slot)
      operators.slots[slot].text = given_text;
    if (!list.more()) return true;
    if (!list.next_row(operator_text)) {
      messages.write_record(no_operators_message);
      return false;
    }
  }
}

bool settle_lattice(std::string_view symbol, const std::array<float, 6>& cell, platform::MessageSink& messages,
                    BlockSymmetry& symmetry) {
  symmetry.lattice_code = lattice_type(symbol, cell, symmetry.operators, messages);
  if (symmetry.lattice_code == 0) return false;
  const SymmSlots written = written_slots(symmetry.lattice_code, symmetry.operators);
  for (std::size_t slot = 0; slot < symmetry.operators.operator_count; ++slot) {
    symmetry.operators.slots[slot].symm = written[slot];
  }
  if (lacks_centring_translations(symmetry.operators, symmetry.lattice_code)) {
    messages.write_record(missing_centring_warning(symmetry.lattice_code));
  }
  form_space_group(symmetry.operators, symmetry.lattice_code, symmetry.site_symmetry.group);
  symmetry.site_symmetry.metric = cell_metric(cell);
  // The group is checked once: against the symbol when it forms, then in the group warning.
  const bool group = forms_a_group(symmetry.site_symmetry.group);
  symmetry.not_the_cifs_group =
      group && !check_named_group(symbol, symmetry.symbol_item, symmetry.operators, symmetry.lattice_code,
                                  symmetry.site_symmetry.group, messages);
  symmetry.not_a_group = !warn_on_symmetry(symmetry.site_symmetry, symmetry.operators, group, messages);
  return true;
}

}  // namespace symmetry
