// Numbers read from outside text (perception messages, uniform-number texts): decimal
// only and always finite, whatever the bytes are.
#pragma once

#include <string>

// Reads the longest decimal number at the start of text, after leading blanks (sign,
// digits, optional fraction, optional exponent); 0 when there is none. Unlike atof it
// never yields nan or inf: "nan", "inf" and hexadecimal forms are not decimal numbers and
// read as their decimal prefix, and a value too large for a double saturates at its
// largest finite value.
double ReadDecimalNumber(const std::string& text);
// The same, narrowed to float; saturates at the largest finite float.
float ReadDecimalFloat(const std::string& text);
