#pragma once
// The X connection's own failures, told in one line of Orvel's words: a
// display that will not open, and a server that goes away under a run.

// Whether the display named (nullptr: $DISPLAY) opens; when it does not,
// one line on stderr naming it. GLUT would otherwise print the name raw.
bool displayOpens(const char* name);

// From now on, a connection lost to the server, met by a read or by a
// write, prints one line and ends the run with status 1; SIGPIPE is ignored
// for that. Xlib keeps one handler for the whole process: call it after
// glutInit, which may install its own.
void endOnLostConnection();

// Reads -geometry as GLUT will (XParseGeometry); when it is unusable, fills
// error with the one line a usage error prints and returns false.
bool readGeometry(const char* value, char* error, int errorSize);
