// Records kept in memory, each followed by "\n", as an instruction file would hold them.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace test_support {

class RecordCapture final : public platform::RecordWriter {
 public:
  void write_record(std::string_view record) override {
    text_.append(record);
    text_ += '\n';
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace test_support
