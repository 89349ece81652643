// The help screen: its page (overlay/help_page) drawn over the running
// scene in the overlay's logical pixels.
#include "overlay/help_screen.h"

#include "core/window_geometry.h"
#include "overlay/help_page.h"
#include "overlay/text_renderer.h"

void drawHelpScreen() {
  textRenderer.rememberText = 0;
  HelpItem items[kHelpLineCount + 1];
  layoutHelpScreen(currentWindowGeometry().logicalHeight, items);
  for (const HelpItem& item : items) textRenderer.drawText(item.text, item.x, item.y, item.size);
  textRenderer.rememberText = 1;
}
