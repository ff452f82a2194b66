// skinart: draws the client's skin pictures.
//
//   skinart <outdir> [<uninstall-icon>]
//   skinart --package-icons <outdir>
//
// Writes every skin resource as "<id>-<what>.png" into <outdir>, every picture also drawn at twice
// the size for windows at scale 2 as "<id>-<what>@2x.png" (resource type "<type>@2x", same id), the
// list "skin.list" that the resource packer reads (one "<type> <id> <file>" line each), and the
// uninstall shortcut's icon (default <outdir>/uninstall.ico). The output is the same, byte for
// byte, on every run. With --package-icons it writes the program's icon in the sizes the desktop
// package installs into the icon theme instead, as "veltrisk-<size>.png", each drawn at its size.
#include <cstdio>
#include <fstream>
#include <string>

#include "app_icon_art.h"
#include "canvas.h"
#include "ico_file.h"
#include "skin_catalog.h"

namespace {

// Draws the resource `scale` times as large as its size and writes it; false when it cannot.
bool writePicture(const SkinResource& resource, int scale, const std::string& path) {
  Canvas canvas(resource.width * scale, resource.height * scale, resource.withAlpha);
  cairo_scale(canvas.cr(), scale, scale);
  resource.paint(canvas.cr());
  if (canvas.writePng(path)) return true;
  std::fprintf(stderr, "skinart: cannot write %s\n", path.c_str());
  return false;
}

bool writeSkin(const std::string& outdir) {
  std::ofstream list(outdir + "/skin.list", std::ios::trunc);
  for (const SkinResource& resource : skinCatalog()) {
    const std::string file = resource.fileName();
    if (!writePicture(resource, 1, outdir + "/" + file)) return false;
    list << resource.type << ' ' << resource.id << ' ' << file << '\n';
    // Icons come in the sizes desktops ask for already; pictures get their scale-2 twin.
    if (std::string(resource.type) == "icon") continue;
    const std::string file2x = resource.fileName2x();
    if (!writePicture(resource, 2, outdir + "/" + file2x)) return false;
    list << resource.type << "@2x " << resource.id << ' ' << file2x << '\n';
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

// The sizes a desktop menu, a software centre and a launcher grid ask the icon theme for.
constexpr int kPackageIconSizes[] = {48, 128, 256};

bool writePackageIcons(const std::string& outdir) {
  for (const int size : kPackageIconSizes) {
    Canvas canvas(size, size);
    paintAppIcon(canvas.cr(), size);
    const std::string path = outdir + "/veltrisk-" + std::to_string(size) + ".png";
    if (!canvas.writePng(path)) {
      std::fprintf(stderr, "skinart: cannot write %s\n", path.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--package-icons") return writePackageIcons(argv[2]) ? 0 : 1;
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: skinart <outdir> [<uninstall-icon>] | skinart --package-icons <outdir>\n");
    return 2;
  }
  const std::string outdir = argv[1];
  const std::string iconPath = argc == 3 ? argv[2] : outdir + "/uninstall.ico";
  return writeSkin(outdir) && writeUninstallIcon(iconPath) ? 0 : 1;
}
