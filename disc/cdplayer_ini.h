// The cdplayer.ini cache: disc texts kept between runs in <config dir>/cdplayer.ini, one section
// per disc named after its cdplayer id. Load and save touch the track list, so they run on the
// thread that owns it (through Host::RunOnUiThread from a worker).
#pragma once
#include <cstdint>
#include <string>

#include "disc/toc.h"

// The sum of the track starts (minutes x 65536 + seconds x 256 + frames) of an MSF-form TOC,
// lead-out excluded.
uint32_t CdPlayerIdFromToc(const Toc& msfToc);
// The id of the disc in the current drive from a fresh READ TOC; 0 when it cannot be read.
uint32_t CdPlayerId();
// The section name: the id in upper-case hexadecimal without leading zeros.
std::string CdPlayerSection(uint32_t id);

// Fills the track list from the disc's section. 1 when the section gave a non-empty value.
int LoadCdPlayerEntry();
// Writes the texts the selected rows share and every row's title into the disc's section.
// 1, or 0 when the TOC cannot be read.
int SaveCdPlayerEntry();
