// Items read beside a list's key item.
#include "composition/list_items.h"

#include <string>
#include <string_view>

namespace composition {

namespace {

// Compares the loop numbers the reader gives for the key and the item, and warns on the console
// only when both are present but apart.
constexpr std::string_view apart_text = " Warning: ";
constexpr std::string_view apart_middle_text = " is not in the loop of ";
constexpr std::string_view apart_end_text = "; not used";

}  // namespace

bool stands_with_key(cifreader::CifReader& reader, platform::MessageSink& messages, const cifreader::DataName& key,
                     const cifreader::DataName& item) {
  const int key_loop = reader.loop_of_(key);
  const int item_loop = reader.loop_of_(item);
  if (key_loop < 0 || item_loop < 0) return false;
  if (item_loop == key_loop) return true;
  messages.write_record(std::string(apart_text) + std::string(item.text()) + std::string(apart_middle_text) +
                        std::string(key.text()) + std::string(apart_end_text));
  return false;
}

}  // namespace composition
