// Yes/no replies: only the first character counts, and only the letter opposite the default does.
#pragma once

#include <string_view>

namespace run {

/// True when the reply begins with N or n (the default is yes).
inline bool answered_no(std::string_view reply) { return !reply.empty() && (reply[0] == 'N' || reply[0] == 'n'); }

/// True when the reply begins with Y or y (the default is no).
inline bool answered_yes(std::string_view reply) { return !reply.empty() && (reply[0] == 'Y' || reply[0] == 'y'); }

}  // namespace run
