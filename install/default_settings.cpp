#include "install/default_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include "base/app_paths.h"
#include "base/settings.h"
#include "install/zip_extractor.h"
#include "platform/own_resources.h"

namespace {

constexpr std::uint32_t kDefaultFilesArchiveId = 269;
constexpr int kExtractedMark = 1001;
constexpr std::string_view kSettingsEntry = "systemset.ini";

void ExtractArchive(const std::string& archive, const std::string& resourceFolder) {
  ZipExtractor zip(archive, resourceFolder);
  for (const ZipEntry& entry : zip.Entries()) {
    // The user's settings file is never replaced, also not when another launcher starting at
    // the same moment places the default one first (and may have marked it already).
    zip.Extract(entry, entry.name == kSettingsEntry ? platform::FileWrittenBeside::Placement::kKeepExisting
                                                    : platform::FileWrittenBeside::Placement::kReplaceExisting);
  }
}

}  // namespace

void ExtractDefaultSettings() {
  if (ReadSettingNumber("Setting", "start", "-1") == kExtractedMark) return;
  const std::string resourceFolder = ResourceFolder();
  ::mkdir(resourceFolder.c_str(), 0700);
  if (const std::string* archive = platform::FindOwnResource(platform::resource_type::kZip,
                                                             kDefaultFilesArchiveId)) {
    ExtractArchive(*archive, resourceFolder);
  }
  // No stray data.zip stays in the resource folder.
  ::unlink((resourceFolder + "/data.zip").c_str());
  // One attempt per settings file: the mark is written whatever became of the files.
  WriteSetting("Setting", "start", std::to_string(kExtractedMark));
}
