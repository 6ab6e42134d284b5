// Atom warnings: a label's blanks, a coordinate moved, a value read as a code, no type, a shared name.
#include "composition/atom_warnings.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "composition/atom_index.h"
#include "insfile/format_constants.h"
#include "text/fixed_text.h"
#include "text/whole_characters.h"

namespace composition {

namespace {

constexpr std::string_view collision_text = " Warning: atoms ";
constexpr std::string_view collision_and_text = " and ";
constexpr std::string_view collision_end_text = " are both written as ";
constexpr std::string_view atom_label_text = " Warning: atom label ";
constexpr std::string_view duplicate_label_end_text = " is given to more than one atom";
constexpr std::string_view atom_text = " Warning: atom ";
constexpr std::string_view no_type_end_text = " matches no scattering type; written with type ";
constexpr std::string_view blank_label_end_text = " holds a blank; written as ";
constexpr std::string_view outside_cell_end_text = " lies outside the cell; moved by whole cell translations";
constexpr std::string_view code_value_end_text =
    " has a displacement value of 5 or more; the format reads it as a code";

constexpr std::size_t shown_label_length = insfile::atom_label_width;

/// The field of the label that the atom record shows: its whole characters in four bytes.
text::FixedText<shown_label_length> shown_field(const text::FixedText<8>& label) {
  return text::FixedText<shown_label_length>(text::whole_characters(label.view(), shown_label_length));
}

/// The characters of the label that the atom record shows, trailing blanks removed.
std::string shown_label(const text::FixedText<8>& label) { return std::string(shown_field(label).trimmed()); }

using ShownLabelIndex = AtomIndex<std::uint32_t>;  // the characters the record shows
static_assert(shown_label_length == sizeof(std::uint32_t));

/// The index key of the field the record shows; the label's first four bytes when they are that field.
std::uint32_t shown_key(const text::FixedText<8>& label) {
  if (text::whole_characters_length(label.view(), shown_label_length) == shown_label_length) {
    return ShownLabelIndex::key_of(label.view());
  }
  return ShownLabelIndex::key_of(shown_field(label).view());
}

/// What was changed in the atom's values, or would be misread: its label's blanks, a coordinate
/// moved into the cell, a displacement the format takes for a code.
void warn_about_values(const AtomSite& site, platform::MessageSink& messages) {
  // The label is only trimmed for a warning: most atoms need none.
  const text::FixedText<8>& label = site.label;
  if (site.label_had_blank) {
    messages.write_record(std::string(atom_label_text) + std::string(site.given_label.trimmed()) +
                          std::string(blank_label_end_text) + shown_label(label));
  }
  if (site.outside_cell) {
    messages.write_record(std::string(atom_text) + std::string(label.trimmed()) + std::string(outside_cell_end_text));
  }
  for (const float u : site.displacements) {
    if (std::fabs(u) >= insfile::code_magnitude) {
      messages.write_record(std::string(atom_text) + std::string(label.trimmed()) + std::string(code_value_end_text));
      break;
    }
  }
}

/// The refinement would take the atom for another element, or for none: the user is told.
void warn_untyped(const AtomSite& site, platform::MessageSink& messages) {
  messages.write_record(std::string(atom_text) + std::string(site.label.trimmed()) + std::string(no_type_end_text) +
                        std::to_string(site.type));
}

/// The record shows four characters of the label, so two atoms can reach the refinement under one
/// name: the CIF's own duplicate, or two labels that differ beyond the fourth character. One
/// warning, about the first earlier atom of that name.
void warn_on_shared_name(std::span<const AtomSite> sites, const ShownLabelIndex& by_shown_label, std::size_t a,
                         platform::MessageSink& messages) {
  const text::FixedText<8>& label = sites[a].label;
  const std::size_t earlier = by_shown_label.first(shown_key(label));
  if (earlier >= a) return;  // none, or the atom itself
  const text::FixedText<8>& other = sites[earlier].label;
  if (other == label) {
    messages.write_record(std::string(atom_label_text) + std::string(label.trimmed()) +
                          std::string(duplicate_label_end_text));
    return;
  }
  messages.write_record(std::string(collision_text) + std::string(other.trimmed()) + std::string(collision_and_text) +
                        std::string(label.trimmed()) + std::string(collision_end_text) + shown_label(label));
}

}  // namespace

void warn_about_atoms(const AtomSites& atoms, platform::MessageSink& messages) {
  const std::span<const AtomSite> sites = atoms.filled();
  ShownLabelIndex by_shown_label;
  for (std::size_t a = 0; a < sites.size(); ++a) by_shown_label.add(shown_key(sites[a].label), a);
  for (std::size_t a = 0; a < sites.size(); ++a) {
    warn_about_values(sites[a], messages);
    if (sites[a].untyped) warn_untyped(sites[a], messages);
    warn_on_shared_name(sites, by_shown_label, a, messages);
  }
}

}  // namespace composition
