// Commands from the keys and the panel, carried out.
#include "app/commands.h"

#include <cstdio>

#include "app/reset.h"
#include "input/keyboard.h"
#include "input/special_keys.h"
#include "overlay/message.h"
#include "overlay/text_renderer.h"

namespace {
LookKeeper lookKeeper = nullptr;

// The look on the screen, kept; from then on it is what a reset gives.
void keepLook(Outcome& outcome) {
  char message[kMessageLength];
  const bool kept = lookKeeper != nullptr
                        ? lookKeeper(look, message, static_cast<int>(sizeof message))
                        : (std::snprintf(message, sizeof message, "Look not kept: no file"), false);
  if (kept) startLook = look;
  showText(outcome, message);
}
}  // namespace

void installLookKeeper(LookKeeper keeper) {
  lookKeeper = keeper;
}

void carryOut(const Outcome& asked) {
  Outcome outcome = asked;
  if (outcome.keepLookAsked) keepLook(outcome);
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
