// Compaction and the right-to-left scan of a chemical formula.
#include "composition/formula.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "composition/element_table.h"
#include "text/text_helpers.h"

namespace composition {

namespace {

constexpr int max_depth = 24;

/// Elements listed first, in this order, before the others in table order.
constexpr std::array<int, 6> priority_elements = {
    find_element("C "), find_element("H "), find_element("O "),
    find_element("N "), find_element("S "), find_element("P "),
};
static_assert(priority_elements[0] == 14 && priority_elements[1] == 37 && priority_elements[5] == 66);

/// 10 to an integer power, each step in float.
float power_of_ten(int exponent) {
  float power = 1.0f;
  for (int i = 0; i < std::abs(exponent); ++i) power *= 10.0f;
  return exponent < 0 ? 1.0f / power : power;
}

/// Runs of blanks shrink to one, trailing blanks go, and a blank before a digit or point goes.
/// The compacted text is never longer than the text read so far, so it is built in place.
void compact(std::span<char> formula) {
  text::left_justify(formula);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < formula.size(); ++i) {
    const char c = formula[i];
    const char next = i + 1 < formula.size() ? formula[i + 1] : ' ';
    if (c == ' ' && (next == ' ' || text::is_digit_or_point(next))) continue;
    formula[kept++] = c;
  }
  std::fill(formula.begin() + static_cast<std::ptrdiff_t>(kept), formula.end(), ' ');
}

struct FoundElement {
  int index = 0;  // in element_table
  float count = 0.0f;
};

/// The scan state. Counts and multipliers stand right of what they apply to, so reading from the
/// right meets every number before its symbol or bracket.
class FormulaScan {
 public:
  /// Scans the compacted text; `parsed` or the failure met.
  FormulaResult run(std::span<const char> text) {
    for (std::size_t i = text.size(); i-- > 0;) {
      const FormulaResult code = visit(text[i]);
      if (code != FormulaResult::parsed) return code;
    }
    if (depth_ != 0) return FormulaResult::unbalanced_brackets;
    if (letters_ != 0) return finish_element();
    return FormulaResult::parsed;
  }

  /// The elements found, C H O N S P first, then ascending table index.
  std::size_t ordered(std::array<FoundElement, max_formula_elements>& out) const {
    std::size_t n = 0;
    for (const int index : priority_elements) {
      for (std::size_t k = 0; k < found_count_; ++k) {
        if (found_[k].index == index) out[n++] = found_[k];
      }
    }
    const std::size_t priority_found = n;
    for (std::size_t k = 0; k < found_count_; ++k) {
      const FoundElement& element = found_[k];
      if (std::find(priority_elements.begin(), priority_elements.end(), element.index) == priority_elements.end()) {
        out[n++] = element;
      }
    }
    std::sort(out.begin() + priority_found, out.begin() + n,
              [](const FoundElement& a, const FoundElement& b) { return a.index < b.index; });
    return n;
  }

 private:
  FormulaResult visit(char c) {
    if (c == ' ') return blank();
    if (c == '(') return opening_bracket();
    if (c == ')') return closing_bracket();
    if (c == '.') return point();
    if (c >= '0' && c <= '9') return digit(c - '0');
    if (text::is_letter(c)) return letter(text::upper_case(c));
    return FormulaResult::illegal_character;
  }

  FormulaResult digit(int d) {
    if (digits_ == 0) {
      if (letters_ != 0 || opening_) return FormulaResult::syntax_error;
      if (decimals_ == 0) accumulator_ = 0.0f;
    }
    if (digits_ == 1 && decimals_ == 1) accumulator_ = 0.0f;  // only the point was met: "5." is five
    accumulator_ = accumulator_ + static_cast<float>(d) * power_of_ten(digits_ - decimals_);
    ++digits_;
    closing_ = false;
    return FormulaResult::parsed;
  }

  FormulaResult point() {
    if (decimals_ != 0) return FormulaResult::second_point;
    accumulator_ = accumulator_ * power_of_ten(-digits_);
    ++digits_;
    decimals_ = digits_;
    return FormulaResult::parsed;
  }

  FormulaResult letter(char c) {
    if (opening_) return FormulaResult::syntax_error;
    digits_ = 0;
    decimals_ = 0;
    closing_ = false;
    ++letters_;
    if (letters_ == 1) {
      pending_ = {c, ' '};
    } else if (letters_ == 2) {
      pending_ = {c, pending_[0]};
    } else {
      return FormulaResult::unknown_element;
    }
    return FormulaResult::parsed;
  }

  FormulaResult blank() {
    opening_ = false;
    if (letters_ != 0) return finish_element();
    return FormulaResult::parsed;
  }

  FormulaResult opening_bracket() {
    if (digits_ != 0 || closing_) return FormulaResult::syntax_error;
    opening_ = true;
    if (letters_ != 0) return finish_element();  // closes the level too
    return close_level();
  }

  FormulaResult closing_bracket() {
    if (letters_ != 0 || opening_) return FormulaResult::syntax_error;
    digits_ = 0;
    decimals_ = 0;
    closing_ = true;
    if (++depth_ > max_depth) return FormulaResult::unbalanced_brackets;
    multipliers_[static_cast<std::size_t>(depth_ - 1)] = accumulator_;
    accumulator_ = 1.0f;
    return FormulaResult::parsed;
  }

  FormulaResult close_level() {
    if (--depth_ < 0) return FormulaResult::unbalanced_brackets;
    return FormulaResult::parsed;
  }

  FormulaResult finish_element() {
    const int index = find_element(std::string_view(pending_.data(), 2));
    if (index < 0) return FormulaResult::unknown_element;
    float factor = accumulator_;
    for (int level = 0; level < depth_; ++level) factor = factor * multipliers_[static_cast<std::size_t>(level)];
    const auto end = found_.begin() + static_cast<std::ptrdiff_t>(found_count_);
    const auto known = std::find_if(found_.begin(), end, [index](const FoundElement& e) { return e.index == index; });
    if (known != end) {
      known->count = known->count + factor;
    } else {
      if (found_count_ == max_formula_elements) return FormulaResult::too_many_elements;
      found_[found_count_++] = {index, factor};
    }
    accumulator_ = 1.0f;
    letters_ = 0;
    if (opening_) return close_level();
    return FormulaResult::parsed;
  }

  float accumulator_ = 1.0f;  // 1 while no number has been read: a bare symbol counts once
  int digits_ = 0;            // characters of the current number, digits and point
  int decimals_ = 0;          // characters right of its point, point included
  int letters_ = 0;
  std::array<char, 2> pending_ = {' ', ' '};
  int depth_ = 0;
  std::array<float, max_depth> multipliers_{};  // level 1, the outermost, first
  bool opening_ = false;                        // "(" just met
  bool closing_ = false;                        // ")" just met
  std::array<FoundElement, max_formula_elements> found_{};
  std::size_t found_count_ = 0;
};

}  // namespace

ParsedFormula parse_formula(std::span<char> formula, std::span<text::FixedText<8>> symbols,
                            std::span<float> formula_counts) {
  compact(formula);
  FormulaScan scan;
  const FormulaResult code = scan.run(formula);
  if (code != FormulaResult::parsed) return {code, 0};
  std::array<FoundElement, max_formula_elements> elements{};
  const std::size_t count = scan.ordered(elements);
  for (std::size_t k = 0; k < count; ++k) {
    const std::string_view entry = element_table[static_cast<std::size_t>(elements[k].index)];
    if (k < symbols.size()) {
      text::FixedText<8> symbol(entry);
      symbol[1] = text::lower_case(symbol[1]);
      symbols[k] = symbol;
    }
    if (k < formula_counts.size()) formula_counts[k] = elements[k].count;
  }
  return {FormulaResult::parsed, count};
}

}  // namespace composition
