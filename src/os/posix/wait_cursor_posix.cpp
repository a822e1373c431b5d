/*
 * Both calls do nothing here, so nesting needs no bookkeeping.
 */
#include "os/wait_cursor.h"

void beginWaitCursor() {}

void endWaitCursor() {}
