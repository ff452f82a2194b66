#include <gtk/gtk.h>

#include "app/portex_app.h"

int main() {
  CPortex_ZVApp app;
  if (app.InitInstance()) gtk_main();
  return app.ExitInstance();
}
