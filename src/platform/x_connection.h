#pragma once
// The X connection's own failures, told in one line of Orvel's words: a
// display that will not open, and a server that goes away under a run.

// Xlib's own, without its macros.
typedef struct _XDisplay Display;

// The display named (nullptr: $DISPLAY) opened; when it does not open,
// null and one line on stderr naming it. Xlib and GLUT would otherwise
// print the name raw.
Display* openDisplayOrSay(const char* name);
// The same for a display that GLUT is to open: whether it opens, the
// connection closed again.
bool displayOpens(const char* name);

// From now on, a connection lost to the server, met by a read or by a
// write, prints one line and ends the run with status 1; SIGPIPE is ignored
// for that. Xlib keeps one handler for the whole process: call it after
// glutInit, which may install its own.
void endOnLostConnection();

// Reads -geometry as GLUT will (XParseGeometry); when it is unusable, fills
// error with the one line a usage error prints and returns false.
bool readGeometry(const char* value, char* error, int errorSize);
