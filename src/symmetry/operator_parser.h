// Turning equivalent-position texts into symmetry operators of the collected structure.
#pragma once

#include <span>
#include <string_view>

#include "platform/message_sink.h"
#include "symmetry/operator_card.h"
#include "symmetry/operator_row.h"
#include "symmetry/operator_table.h"

namespace symmetry {

inline constexpr std::string_view sequence_incorrect_message = " FATAL: Equivalent position sequence is incorrect";
inline constexpr std::string_view too_many_operators_message = " More than 192 equivalent positions";

/// The operator parser of a run: it owns the digit buffer in which every number is collected and
/// writes its diagnostics to the sink it is made with. One lives for the whole conversion run, so
/// that a field reader's diagnostic shows the tail of earlier, longer numbers behind the current one.
class OperatorParser {
 public:
  /// A parser with a blank digit buffer whose diagnostics go to `messages`.
  explicit OperatorParser(platform::MessageSink& messages) : messages_(messages) {}

  /// Upper-cases `text` in place and appends the operators of its first 66 characters (rows
  /// separated by commas, operators by semicolons) to `table`; the identity is left out. True when
  /// accepted (an incomplete last operator is dropped silently), false when the block must be
  /// abandoned: rows out of sequence or malformed, or no slot left for an operator (the message has
  /// been written).
  bool parse(std::span<char> text, OperatorTable& table);

  /// Parses one row from `position` + 1 up to and including its delimiter, leaving `position` on the
  /// delimiter, or beyond 145 when the card ended (which counts as ";"). A delimiter other than ","
  /// or ";" is warned about and ends the row like a comma. A malformed row leaves `position` where
  /// the scan stopped.
  ParsedRow parse_row(const Card& card, int& position);

  /// The digit buffer as the numbers read so far have left it.
  const DigitBuffer& digits() const { return digits_; }

 private:
  /// Parses operators from card position `start` to the end of the card; the result as parse's.
  bool parse_sequence(const Card& card, int start, OperatorTable& table);
  /// The first `count` collected digits as a real: 0 when there are none, and 0 with the
  /// diagnostic when they do not convert.
  float collected_real(int count);
  /// The first `count` collected digits as an integer in `value`; `value` is left alone, with the
  /// diagnostic, when they do not convert.
  void collected_integer(int count, int& value);

  platform::MessageSink& messages_;
  DigitBuffer digits_;
};

}  // namespace symmetry
