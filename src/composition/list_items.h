// The items of a CIF list that may be read row by row beside the list's key item.
#pragma once

#include <string_view>

#include "cifreader/cif_reader.h"
#include "platform/message_sink.h"

namespace composition {

/// The end of the message that names a data item the block lacks.
inline constexpr std::string_view not_found_text = " not found";

/// True when `item` may be read with the rows of the list whose key item is `key`: it stands in
/// the key's loop, or both are single items. An item that stands elsewhere (another loop, outside
/// every loop beside a looped key, in a loop beside a single key) would end or restart the walk
/// of the key's loop: it is not used, and the console says so. An absent item is not used either,
/// without a word; nor is any item when the key is absent.
bool stands_with_key(cifreader::CifReader& reader, platform::MessageSink& messages, const cifreader::DataName& key,
                     const cifreader::DataName& item);

}  // namespace composition
