// Fixed-point formatting that rounds a decimal tie away from zero ("%.2f" of 0.125 gives 0.13),
// where the C library rounds exact binary ties to even.
#pragma once

#include <string>

// The text of "%.Nf" of `value` (N from 0 to 100), written without the C library's formatting,
// which a list of many numbers finds slow: the same digits, ties to even included.
std::string formatFixed(double value, int decimals);

// The text of "%.Nf" of `value`, except that a value exactly halfway between two N-decimal
// numbers is rounded away from zero.
std::string formatFixedHalfUp(double value, int decimals);
