#pragma once

#include <string>
#include <vector>

// The tokens of the program's command line, in order, without the program's
// own name. Owned by the entry point for the whole run.
using ArgumentList = std::vector<std::string>;

// Splits command-line text into tokens. Only the space separates tokens; a
// double quote switches quoting on or off and is dropped, so quoted and
// unquoted pieces join into one token; a token of nothing but quotes is kept
// as an empty token when a space ends it.
ArgumentList parseCommandLine(const char* text);

// Each argument the system already split is one token.
ArgumentList argumentsFromArgv(int argc, char** argv);

// Index of the first token equal to `option` without regard to case, or -1.
int findArgument(const ArgumentList& arguments, const char* option);

// The token at `index`, or the empty text when there is none.
const char* argumentAt(const ArgumentList& arguments, int index);
