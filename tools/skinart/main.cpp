// skinart: draws the client's skin pictures.
//
//   skinart <outdir> [<uninstall-icon>]
//
// Writes every skin resource as "<id>-<what>.png" into <outdir>, the list "skin.list" that the resource
// packer reads (one "<type> <id> <file>" line each), and the uninstall shortcut's icon
// (default <outdir>/uninstall.ico). The output is the same, byte for byte, on every run.
#include <cstdio>
#include <fstream>
#include <string>

#include "app_icon_art.h"
#include "canvas.h"
#include "ico_file.h"
#include "skin_catalog.h"

namespace {

bool writeSkin(const std::string& outdir) {
  std::ofstream list(outdir + "/skin.list", std::ios::trunc);
  for (const SkinResource& resource : skinCatalog()) {
    Canvas canvas(resource.width, resource.height, resource.withAlpha);
    resource.paint(canvas.cr());
    const std::string file = resource.fileName();
    if (!canvas.writePng(outdir + "/" + file)) {
      std::fprintf(stderr, "skinart: cannot write %s/%s\n", outdir.c_str(), file.c_str());
      return false;
    }
    list << resource.type << ' ' << resource.id << ' ' << file << '\n';
  }
  list.close();
  if (!list) {
    std::fprintf(stderr, "skinart: cannot write %s/skin.list\n", outdir.c_str());
    return false;
  }
  return true;
}

bool writeUninstallIcon(const std::string& path) {
  Canvas canvas(kUninstallIconSize, kUninstallIconSize);
  paintUninstallIcon(canvas.cr(), kUninstallIconSize);
  if (!writeIcoFile(canvas.surface(), path)) {
    std::fprintf(stderr, "skinart: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: skinart <outdir> [<uninstall-icon>]\n");
    return 2;
  }
  const std::string outdir = argv[1];
  const std::string iconPath = argc == 3 ? argv[2] : outdir + "/uninstall.ico";
  return writeSkin(outdir) && writeUninstallIcon(iconPath) ? 0 : 1;
}
