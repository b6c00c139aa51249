// Partial files: a file being written appears beside its final name under a hidden name that
// carries the writing process's id, so that an interrupted job never leaves half a file under the
// final name, and a later job can tell the leftovers of a process that is gone from the files of
// one still at work.
#pragma once
#include <string>

// The hidden partial form of a file name (one path level, no folder): "." + name + ".partial-" +
// this process's id. A long name is cut at a character boundary to at most longest bytes (by
// default so that the partial name, an extension and a unique suffix still fit into one level).
std::string PartialName(const std::string& name, size_t longest = 200);

// The same for a path: its last level takes the partial form, in the same folder.
std::string PartialPath(const std::string& path);

// The id of the process that wrote a file of this name when it is a partial name, else 0.
long PartialNameOwner(const std::string& name);

// Removes the partial files in the folder (not below it) whose process no longer runs; the files
// of this process and of running ones are left alone. Returns how many were removed.
int RemoveStalePartialFiles(const std::string& folder);
