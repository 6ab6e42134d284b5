// Items read beside a list's key item.
#include "composition/list_items.h"

#include <string>

#include "text/text_helpers.h"

namespace composition {

bool stands_with_key(cifreader::CifReader& reader, platform::Console& console, const cifreader::DataName& key,
                     const cifreader::DataName& item) {
  const int key_loop = reader.loop_of_(key);
  const int item_loop = reader.loop_of_(item);
  if (key_loop < 0 || item_loop < 0) return false;
  if (item_loop == key_loop) return true;
  console.write_record(" Warning: " + std::string(item.text()) + " is not in the loop of " + std::string(key.text()) +
                       "; not used");
  return false;
}

}  // namespace composition
