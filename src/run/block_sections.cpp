// One block, section by section: what each reads, and where the block is abandoned.
#include "run/block_sections.h"

#include <string_view>

#include "cifreader/item_names.h"
#include "cifreader/list_reader.h"
#include "composition/atom_section.h"
#include "composition/cell_content.h"
#include "composition/scattering_types.h"
#include "run/cell_section.h"
#include "symmetry/block_symmetry.h"

namespace run {

namespace {

constexpr std::string_view no_space_group_text = " No suitable space group information";

/// The first of the symbol's names that gives a text value, and the kind of symbol it names.
bool read_symbol(cifreader::CifReader& reader, structure_data& data) {
  const cifreader::DataName* const name =
      cifreader::name_giving_text(reader, cifreader::item_names::symmetry_space_group_name_h_m, data.symbol);
  if (name == nullptr) return false;
  data.symmetry.symbol_item =
      name->text().ends_with("_Hall") ? symmetry::SymbolItem::hall : symmetry::SymbolItem::hermann_mauguin;
  return true;
}

}  // namespace

BlockResult read_block(cifreader::CifReader& reader, platform::MessageSink& messages, symmetry::OperatorParser& parser,
                       structure_data& data) {
  data.block_name = text::FixedText<32>(reader.block_name());
  if (!read_symbol(reader, data)) {
    messages.write_record(no_space_group_text);
    return BlockResult::abandoned;
  }
  if (!read_cell(reader, messages, data)) return BlockResult::abandoned;
  if (!symmetry::read_operators(reader, messages, parser, data.symmetry)) return BlockResult::abandoned;
  if (!symmetry::settle_lattice(data.symbol.view(), data.cell, messages, data.symmetry)) return BlockResult::end_run;
  if (!composition::read_scattering_types(reader, messages, data.formula_units, data.scattering)) {
    return BlockResult::abandoned;
  }
  if (!composition::read_atom_sites(reader, messages, data.scattering, data.atoms, data.symmetry.site_symmetry)) {
    return BlockResult::abandoned;
  }
  // UNIT is not written yet: when the atoms show that the formula counts the whole cell, its
  // counts still replace the contents. Not in a group other than the CIF's: the sites'
  // multiplicities are then not those the formula was counted with.
  composition::settle_cell_content(data.atoms, data.formula_units, data.symmetry.site_symmetry.group.operation_count,
                                   data.symmetry.not_a_group || data.symmetry.not_the_cifs_group, data.scattering,
                                   messages);
  return BlockResult::complete;
}

}  // namespace run
