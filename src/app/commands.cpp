// Commands from the keys and the panel, carried out.
#include "app/commands.h"

#include <cstdio>

#include "app/reset.h"
#include "input/keyboard.h"
#include "input/parameter_keys.h"
#include "overlay/message.h"
#include "overlay/text_renderer.h"

namespace {
LookAction lookKeeper = nullptr;
LookAction pictureTaker = nullptr;
bool pictureOwed = false;  // g was pressed, the frame has not yet ended

// The action's own words on the message line, or `without` when platform
// gave none; true when it was done.
bool act(LookAction action, const char* without, Outcome& outcome) {
  char message[kMessageLength];
  bool done = false;
  if (action != nullptr) {
    done = action(look, message, static_cast<int>(sizeof message));
  } else {
    std::snprintf(message, sizeof message, "%s", without);
  }
  showText(outcome, message);
  return done;
}
}  // namespace

void installLookKeeper(LookAction keeper) {
  lookKeeper = keeper;
}

void installPictureTaker(LookAction taker) {
  pictureTaker = taker;
}

void takeOwedPicture() {
  if (!pictureOwed) return;
  pictureOwed = false;
  Outcome outcome;
  act(pictureTaker, "No picture: no window", outcome);
  textRenderer.show(outcome);
}

void carryOut(const Outcome& asked) {
  Outcome outcome = asked;
  // The look on the screen, kept: from then on it is what a reset gives.
  if (outcome.keepLookAsked && act(lookKeeper, "Look not kept: no file", outcome)) {
    startLook = look;
  }
  // The picture waits for the next frame's end: the buffer on the screen
  // cannot be read back everywhere, the one about to go there can.
  if (outcome.pictureAsked) {
    if (pictureTaker != nullptr) {
      pictureOwed = true;
    } else {
      act(pictureTaker, "No picture: no window", outcome);
    }
  }
  // The message is the command's last word: "Reset" is drawn over the
  // freshly reset state, as the key has always done.
  if (outcome.resetAsked) reset();
  textRenderer.show(outcome);
}

void onKeyboard(unsigned char key, int, int) {
  carryOut(pressKey(key));
}

void onSpecialKey(int key, int, int) {
  carryOut(pressSpecialKey(key));
}
