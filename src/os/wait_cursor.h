#pragma once

// The hourglass shown while a long operation runs on the user-interface
// thread. Calls may nest: the first beginWaitCursor remembers the cursor that
// was set and the matching last endWaitCursor sets it again; an end without a
// begin does nothing. Where there is no pointer (the native build) both do
// nothing.
void beginWaitCursor();
void endWaitCursor();
