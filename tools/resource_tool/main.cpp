// veltrisk-res: packs the program's resources at build time and edits the resources of a built
// copy, so tests can make older, newer and differently configured builds.
//
//   veltrisk-res pack OUT [--strings FILE] [--version FILE] [--list FILE]... [--add TYPE ID FILE]...
//   veltrisk-res show EXE
//   veltrisk-res set-version EXE VERSION                  (every translation gets VERSION)
//   veltrisk-res set-version EXE LLLL:CCCC=VERSION...     (replaces the translations)
//   veltrisk-res drop-version EXE
//   veltrisk-res set-string EXE ID TEXT

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/elf_section.h"
#include "platform/resource_bundle.h"
#include "platform/version_resource.h"
#include "tools/resource_tool/section_writer.h"

using platform::ResourceBundle;
using platform::VersionResource;
namespace resource_type = platform::resource_type;

namespace {

// Being noreturn, it can end functions that must return a value, such as TypeName and main. It
// exits without unwinding the callers, so their local objects are not destroyed.
[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "veltrisk-res: " << message << "\n";
  std::exit(1);
}

std::string ReadOrFail(const std::string& path) {
  std::string content;
  if (!platform::ReadWholeFile(path, content)) Fail("cannot read " + path);
  return content;
}

// Accepts a whole decimal number up to 4294967295. "12a" fails because parsing stops at the "a".
// The empty text needs its own test: strtoul would leave the end pointer on the terminator and
// return 0, which looks like a valid id.
std::uint32_t ParseId(const std::string& text) {
  char* end = nullptr;
  const unsigned long id = std::strtoul(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || id > 0xFFFFFFFFul) Fail("not a resource id: " + text);
  return static_cast<std::uint32_t>(id);
}

// Lines "<id> <text>"; the text runs to the end of the line.
void AddStrings(ResourceBundle& bundle, const std::string& path) {
  std::istringstream lines(ReadOrFail(path));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    // The first blank is the separator and later ones belong to the text: "12 Hello world" gives
    // id 12 and "Hello world". "12 " is accepted and gives an empty text, while "12" alone stops
    // the run.
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) Fail("string line without text in " + path + ": " + line);
    bundle.Set(resource_type::kString, ParseId(line.substr(0, blank)), line.substr(blank + 1));
  }
}

void AddVersion(ResourceBundle& bundle, const std::string& path) {
  const std::string text = ReadOrFail(path);
  // Parsing serves as a check here. The bundle gets the file's text unchanged, not a serialized
  // copy of the parsed result.
  if (!VersionResource::Parse(text)) Fail("damaged version file " + path);
  bundle.Set(resource_type::kVersion, platform::kVersionResourceId, text);
}

// Takes a type's exact name or its lower-case form and returns the exact name, which is what the
// bundle is keyed by. Other mixtures of case are refused. Strings and version data are not in the
// list, so in a pack they come in through their own options.
std::string TypeName(const std::string& word) {
  for (std::string_view type : {resource_type::kPng, resource_type::kZip, resource_type::kBitmap,
                                resource_type::kIcon, resource_type::kPng2x, resource_type::kBitmap2x}) {
    std::string lower(type);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == lower || word == type) return std::string(type);
  }
  Fail("unknown resource type " + word);
}

// Lines "<type> <id> <file>", the file relative to the list's folder.
void AddList(ResourceBundle& bundle, const std::string& path) {
  // Keeps the slash: "art/list.txt" gives "art/". Without a slash, rfind returns npos and adding 1
  // wraps to 0, so the folder is empty and files are looked up in the current directory.
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  std::istringstream lines(ReadOrFail(path));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string type, id, file;
    // Words are split at white space, so a file name can't contain blanks, and text after the
    // third word is ignored.
    if (!(words >> type >> id >> file)) Fail("bad line in " + path + ": " + line);
    bundle.Set(TypeName(type), ParseId(id), ReadOrFail(folder + file));
  }
}

// The editing commands start from this, so they work on executables that already have a resource
// section; they don't create one.
ResourceBundle ReadBundleOf(const std::string& exe) {
  const auto packed = platform::ReadElfSection(exe, platform::kResourceSectionName);
  if (!packed) Fail(exe + " carries no resources");
  const auto bundle = ResourceBundle::Parse(*packed);
  if (!bundle) Fail(exe + " carries damaged resources");
  return *bundle;
}

// A bundle without version data gives an empty VersionResource, so SetVersion can also put a
// version back after drop-version.
VersionResource VersionOf(const ResourceBundle& bundle) {
  return platform::FindVersionResource(bundle).value_or(VersionResource{});
}

int Pack(const std::vector<std::string>& args) {
  if (args.empty()) Fail("pack needs an output file");
  ResourceBundle bundle;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& option = args[i];
    // Advances the loop's own index, so the loop goes on behind the values used. For "OUT --add
    // png 7 a.png" the option is at 1, the values are at 2, 3 and 4, and the loop continues at 5.
    // The reference to the option still names the element it was bound to.
    auto next = [&]() -> const std::string& {
      if (++i >= args.size()) Fail(option + " needs a value");
      return args[i];
    };
    if (option == "--strings") AddStrings(bundle, next());
    else if (option == "--version") AddVersion(bundle, next());
    else if (option == "--list") AddList(bundle, next());
    else if (option == "--add") {
      // Type and id are read in separate statements because the order in which call arguments are
      // evaluated is unspecified; several next() calls in one argument list could swap the values.
      const std::string type = TypeName(next());
      const std::uint32_t id = ParseId(next());
      bundle.Set(type, id, ReadOrFail(next()));
    } else Fail("unknown option " + option);
  }
  // Written after all inputs have been read, so a bad option or an unreadable file ends the run
  // before the output is touched.
  if (platform::WriteFileAtomically(args[0], bundle.Pack()) != 0) Fail("cannot write " + args[0]);
  return 0;
}

int Show(const std::string& exe) {
  const ResourceBundle bundle = ReadBundleOf(exe);
  // Each entry's key is a pair of type and id. Strings and version lines are printed as text,
  // other data by its size.
  for (const auto& [key, data] : bundle.entries()) {
    if (key.first == resource_type::kString) {
      std::cout << "string " << key.second << " " << data << "\n";
    } else if (key.first == resource_type::kVersion) {
      std::istringstream lines(data);
      std::string line;
      while (std::getline(lines, line)) std::cout << "version " << line << "\n";
    } else {
      std::cout << key.first << " " << key.second << " " << data.size() << " bytes\n";
    }
  }
  return 0;
}

void SaveBundle(const std::string& exe, const ResourceBundle& bundle) {
  const std::string error = ReplaceResourceSection(exe, bundle.Pack());
  if (!error.empty()) Fail(error);
}

int SetVersion(const std::string& exe, const std::vector<std::string>& values) {
  ResourceBundle bundle = ReadBundleOf(exe);
  VersionResource version = VersionOf(bundle);
  // A single value without "=" changes FileVersion under the existing translations and keeps the
  // other strings. Anything else rebuilds the version data from nothing, so strings from before
  // are lost.
  if (values.size() == 1 && values[0].find('=') == std::string::npos) {
    for (const auto& translation : version.translations) {
      version.stringTables[platform::TranslationKey(translation)]["FileVersion"] = values[0];
    }
  } else {
    version = VersionResource{};
    for (const std::string& value : values) {
      // LLLL:CCCC=VERSION
      if (value.size() < 10 || value[4] != ':' || value[9] != '=') {
        Fail("expected LLLL:CCCC=VERSION, got " + value);
      }
      // Lets the resource parser check the hexadecimal digits by handing it a one-line text, here
      // "translation 0409 04B0".
      const auto parsed = VersionResource::Parse("translation " + value.substr(0, 4) + " " +
                                                 value.substr(5, 4) + "\n");
      if (!parsed) Fail("expected hexadecimal language and code page, got " + value);
      const auto translation = parsed->translations.front();
      version.translations.push_back(translation);
      version.stringTables[platform::TranslationKey(translation)]["FileVersion"] = value.substr(10);
    }
  }
  bundle.Set(resource_type::kVersion, platform::kVersionResourceId, version.Serialize());
  SaveBundle(exe, bundle);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) Fail("usage: pack | show | set-version | drop-version | set-string (see the source)");
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "pack") return Pack(rest);
  if (command == "show" && rest.size() == 1) return Show(rest[0]);
  // Needs the executable and at least one value; SetVersion decides which form the values have.
  if (command == "set-version" && rest.size() >= 2) {
    return SetVersion(rest[0], std::vector<std::string>(rest.begin() + 1, rest.end()));
  }
  if (command == "drop-version" && rest.size() == 1) {
    ResourceBundle bundle = ReadBundleOf(rest[0]);
    bundle.Remove(resource_type::kVersion, platform::kVersionResourceId);
    SaveBundle(rest[0], bundle);
    return 0;
  }
  if (command == "set-string" && rest.size() == 3) {
    ResourceBundle bundle = ReadBundleOf(rest[0]);
    bundle.Set(resource_type::kString, ParseId(rest[1]), rest[2]);
    SaveBundle(rest[0], bundle);
    return 0;
  }
  // A known command with the wrong number of arguments also ends up here, since each branch tests
  // both.
  Fail("unknown command or wrong arguments: " + command);
}
