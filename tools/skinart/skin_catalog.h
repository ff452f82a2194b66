// Every skin resource of the client: its resource type and id, file name, size and how to draw it.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

struct SkinResource {
  const char* type;  // "png", "bitmap" or "icon", as the resource packer reads it
  int id;
  std::string name;  // what it is; the file is "<id>-<name>.png"
  int width;
  int height;
  bool withAlpha;
  std::function<void(cairo_t*)> paint;

  std::string fileName() const { return std::to_string(id) + "-" + name + ".png"; }
  // The same picture drawn at twice the size, for windows at scale 2.
  std::string fileName2x() const { return std::to_string(id) + "-" + name + "@2x.png"; }
};

// Ordered by id.
std::vector<SkinResource> skinCatalog();

constexpr int kUninstallIconSize = 16;
