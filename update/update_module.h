#pragma once
// The update object of one check: where a new build is downloaded to, which file it replaces,
// and what the version service answered.

#include <string>

class CUpdateModule {
 public:
  // `tempFileName` is the download's file name with its leading "/"; `subDir` is the update
  // sub-folder below roaming application data, with a "/" at both ends. Makes the cache folder
  // when it is missing and deletes a build left there by an earlier check.
  CUpdateModule(const std::string& tempFileName, const std::string& subDir);

  // Asks the version service; true when it named a new build, whose address is then in
  // m_strReply.
  bool CheckVersion(const std::string& baseAddress, const std::string& pathAndQuery,
                    const std::string& version);

  // GET of m_strQueryUrl: the reply body, or the empty text on any failure.
  std::string HttpGetText();

  // Downloads, checks and hands over the build at `address`. Returns only when that failed;
  // on success the process ends in the hand-over.
  void DownloadUpdate(const std::string& address);

  std::string m_strQueryUrl;
  std::string m_strTempPath;
  std::string m_strTargetPath;
  std::string m_strSubDir;
  std::string m_strReply;
};
