#pragma once
// What a key or a panel widget did, for the layer that carries commands
// out (app/commands): whether it asks for a reset, which composes every
// subsystem and so is done from above them, at once; whether it asks to
// keep the look in the user's file; and the message
// line's new text, formatted when the command ran.

constexpr int kMessageLength = 80;  // bytes of a message line, terminator included

enum class MessageShow {
  Unchanged,  // the message line stays as it is (not None: X11 defines that)
  Draw,       // drawn at once and kept for three seconds (showMessage)
  Keep,       // kept for three seconds, drawn from the next frame (setMessage)
};

struct Outcome {
  bool resetAsked = false;
  // The running look to be kept in the user's file (k): a file is written,
  // which only the process's own layer may do.
  bool keepLookAsked = false;
  bool pictureAsked = false;  // g: the window as a picture, for the same reason
  MessageShow show = MessageShow::Unchanged;
  char message[kMessageLength] = {};
};
