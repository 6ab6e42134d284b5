// CIF texts for the micro-benchmarks, made in memory like the files of generate_cif.py.
#pragma once

#include <string>

namespace bench {

/// One complete small-molecule block named `name`: cell with su, P 21/c operators, atom types,
/// `atoms` atom sites and an aniso loop for the atoms that are not hydrogen.
std::string structure_block(const std::string& name, int atoms = 300);

/// A reflection text field of `rows` lines under _kavel_hkl_file, then a _refln loop of `rows` rows.
std::string reflections(int rows);

/// `blocks` structure blocks named b0000001, b0000002, ...
std::string many_blocks(int blocks);

/// The name of the first block of many_blocks.
inline constexpr const char* first_block_name = "b0000001";

}  // namespace bench
