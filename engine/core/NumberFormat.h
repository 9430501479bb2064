// Number texts as the interface shows them.
#pragma once

#include <string>

namespace engine {

// The "{0:N0}" format: rounded to a whole number (halves away from zero), thousands separated
// by commas: 1234567.5 -> "1,234,568", -1000 -> "-1,000".
std::string formatN0(double value);

// The general form of a float: the shortest text that reads back as the same value,
// 850 -> "850", 12.5 -> "12.5".
std::string formatGeneral(float value);

}  // namespace engine
