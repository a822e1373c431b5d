#pragma once

// True when `candidate`, used as a printf format in place of `reference`,
// takes exactly the same arguments: the same number of conversions in the
// same order, each reading an argument of the same type ("%%" takes none;
// flags, widths and precisions may differ, a "*" counts as an int argument).
// A format that printf would misread is never accepted: a lone "%" at the
// end, an unknown or "%n" conversion, a positional "%1$s", or a width or
// precision of more than four digits.
bool formatConversionsMatch(const char* candidate, const char* reference);
