#pragma once

// The registry key older versions kept settings under; the program no longer
// writes it and only deletes it on request. Does nothing where there is no
// registry. The outcome is not reported.
void deleteLegacyRegistryKey();
