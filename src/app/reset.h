#pragma once
// reset(): every record back to its start. It reaches into every
// subsystem, so it lives in app/, above them; the keys and the panel ask
// for it in their outcome (app/commands) and never call it themselves.

// Re-seeds from elapsedMs, gives back the start look and every record's
// start values, restarts the drifters, refreshes the cursor and rebuilds
// the panel's widgets (last).
void reset();
