#pragma once
// reset(): the start values of every parameter. It reaches into every
// subsystem, so it lives apart from the Settings record.

// Re-seeds from elapsedMs, restores every parameter, restarts the drifters,
// refreshes the cursor and rebuilds the panel's widgets (last).
void reset();
