#pragma once
// Decimal text of floating-point numbers, the same in every build: the shortest digits that read back
// as the same value, laid out as std::to_chars lays them out (fixed or scientific, whichever is shorter,
// fixed on a tie), and a reader that takes exactly what std::from_chars takes. Some standard libraries
// lack the floating-point forms of those two, and the trace must read the same wherever it was written.
#include <optional>
#include <string>
#include <string_view>

namespace wr::NumberText {

std::string Shortest(double value);
std::string Shortest(float value);

/// The whole text as one number ("1.5", "-2e3", "inf"), or nothing: no leading space or '+', no hex.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace wr::NumberText
