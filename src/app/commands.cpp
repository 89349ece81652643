// Commands from the keys and the panel, carried out.
#include "app/commands.h"

#include "app/reset.h"
#include "input/keyboard.h"
#include "input/special_keys.h"
#include "overlay/text_renderer.h"

void carryOut(const Outcome& outcome) {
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
