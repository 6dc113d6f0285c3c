#pragma once

#include <optional>
#include <string>

namespace engine {

// The shortest decimal text that reads back to exactly the same float, written the same way on
// every platform: fixed or scientific notation, whichever is shorter (fixed on a tie), as in
// "0.1", "0.33333334", "1e-07", "1e+30", "-0", "inf", "nan".
std::string formatFloat(float value);

// Reads a whole text written by formatFloat (or any decimal float, as std::from_chars reads
// it); nothing unless all of it is one number that a float can hold.
std::optional<float> parseFloat(const std::string& text);

}  // namespace engine
