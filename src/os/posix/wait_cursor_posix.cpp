#include "common/wait_cursor.h"

void beginWaitCursor() {}

void endWaitCursor() {}
