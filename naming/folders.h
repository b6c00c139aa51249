// Output folders: composing the job's folder, creating folder levels, the trailing separator.
#pragma once
#include <cstddef>
#include <string>

#include "config/settings.h"
#include "disc/track_list.h"

// The folder a job writes to, from a base folder: the base, a "/" and the whole job's folder name
// (BuildFolderName of rows), when settings.UseDirTemplate is on and that name is not empty in the
// sense of IsEmptyName; otherwise the base unchanged. Writes it zero-terminated into out and
// returns 1; returns 0 and leaves out empty when it does not fit into outSize bytes or the folder
// name is refused.
int ComposeOutputFolder(const Settings& settings, const TrackList& rows, const char* base, char* out, size_t outSize);

// The folder of a job about to start, into the job's own settings: base (when not empty) becomes
// BaseOutDir, an empty BaseOutDir becomes the current folder, and OutputDir becomes
// ComposeOutputFolder of BaseOutDir over the job's rows. Returns 1, or 0 (job left as it was) when
// the base does not fit or the folder is refused.
int PrepareJobFolder(Settings& job, const TrackList& rows, const std::string& base);

// Applies an edited output folder to settings: OutputDir becomes folder as it stands; when
// UseDirTemplate is on and the folder name of rows is not empty, BaseOutDir becomes folder cut
// where that name first occurs in it (all of folder if it does not occur), otherwise the same text
// as OutputDir. Returns 1, or 0 (nothing changed) when folder does not fit.
int ApplyOutputFolder(Settings& settings, const TrackList& rows, const char* folder);

// Creates every folder level of path above its last element (the file name), from the left.
// Empty levels are skipped; an absolute path stays absolute. Levels that exist already or cannot
// be made are left alone: the later opening of the file reports the problem. Returns 1.
int CreateFoldersForPath(const char* path);

// Appends "/" to the zero-terminated folder text (size bytes of room) unless it already ends with
// one; an empty text becomes "/". Returns 1, or 0 and leaves folder unchanged when it is full.
int EnsureTrailingBackslash(char* folder, size_t size);
