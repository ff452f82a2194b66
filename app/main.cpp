#include <gtk/gtk.h>

#include "app/portex_app.h"
#include "platform/process.h"

int main() {
  platform::NameProcessAfterOwnFile();
  CPortex_ZVApp app;
  if (app.InitInstance()) gtk_main();
  return app.ExitInstance();
}
