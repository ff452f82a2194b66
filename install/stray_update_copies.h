#pragma once
// Copies of the installed build that were being written beside it when their writer was killed
// (the installation's copy or the update-apply role's), and the previous build an update-apply
// role kept while its replacement started, when it was killed before it could remove it. Each can
// be as large as a build, and nothing else ever removes them.

#include <string>

// Removes every file beside `installed` whose name is that of such a copy; nothing of any
// other name, and no folder or link. The caller holds the update lock, which every writer of the
// installed file holds while it writes, so a copy still in progress is never taken.
void RemoveStrayUpdateCopies(const std::string& installed);
