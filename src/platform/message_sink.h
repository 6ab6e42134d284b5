// Where the domain writes its messages: one console record at a time.
#pragma once

#include <string_view>

namespace platform {

/// Takes messages, one record at a time; asks nothing. The console is one, a test's transcript another.
class MessageSink {
 public:
  virtual ~MessageSink() = default;

  /// Writes one record as one line.
  virtual void write_record(std::string_view record) = 0;
};

}  // namespace platform
