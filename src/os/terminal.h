#pragma once

// Whether standard error is an interactive terminal, where a progress line
// may be rewritten in place; false when it goes to a file or a pipe.
bool standardErrorIsTerminal();
