#pragma once
// reset(): the start values of every parameter. It reaches into every
// subsystem, so it lives in app/, above them, apart from the Settings
// record. The r key and the panel's Reset button call it at once: the one
// include that runs up from input/ and panel/.

// Re-seeds from elapsedMs, restores every parameter, restarts the drifters,
// refreshes the cursor and rebuilds the panel's widgets (last).
void reset();
