// Output folders: composing the job's folder, creating folder levels, the trailing separator.
#pragma once
#include <cstddef>

// The folder a job writes to, from a base folder: the base, a "/" and the whole job's name built
// from gSettings.DirFmt, when gSettings.UseDirTemplate is on and that name is not empty in the
// sense of IsEmptyName; otherwise the base unchanged. Writes it zero-terminated into out and
// returns 1; returns 0 and leaves out empty when it does not fit into outSize bytes or the
// folder name is refused by BuildName.
int ComposeOutputFolder(const char* base, char* out, size_t outSize);

// Creates every folder level of path above its last element (the file name), from the left.
// Empty levels are skipped; an absolute path stays absolute. Levels that exist already or cannot
// be made are left alone: the later opening of the file reports the problem. Returns 1.
int CreateFoldersForPath(const char* path);

// Appends "/" to the zero-terminated folder text (size bytes of room) unless it already ends with
// one; an empty text becomes "/". Returns 1, or 0 and leaves folder unchanged when it is full.
int EnsureTrailingBackslash(char* folder, size_t size);

// The output folder when the Directory page opens (or a front end prepares a job): an empty
// gSettings.BaseOutDir becomes the current folder, and gSettings.OutputDir becomes
// ComposeOutputFolder of it. Returns 1, or 0 (both left as they were) when the folder is refused.
int PrepareOutputFolder();

// Applies an edited output folder: gSettings.OutputDir becomes folder as it stands; when
// gSettings.UseDirTemplate is on and the directory name is not empty, gSettings.BaseOutDir becomes
// folder cut where that name first occurs in it (all of folder if it does not occur), otherwise
// the same text as OutputDir. Returns 1, or 0 (nothing changed) when folder does not fit.
int ApplyOutputFolder(const char* folder);
