#pragma once

// What the two halves of the number rule (NumberFormat.h) share: the rule
// itself in exact arithmetic (NumberRuleExact.cpp), which decides every value
// and which the fast path of the fields (NumberFieldFast.cpp) must match for
// the values it takes, and the range of decimals both accept.

#include <string>

namespace vemra::number_rule {

// `decimals` beyond this is taken as this.
inline constexpr int kMaxDecimals = 15;

// The number rule in exact arithmetic, for any value of either type.
std::string FormatExact(double value, int decimals);
std::string FormatExact(long double value, int decimals);

}  // namespace vemra::number_rule
