// The freedb disc id and the numbers the CDDB commands and xmcd entries take from a TOC in MSF form
// (READ TOC format 0 with the MSF bit: descriptor bytes 5, 6, 7 are minute, second, frame).
#pragma once
#include <cstdint>
#include <string>

#include "disc/toc.h"

// Descriptor i's address in whole seconds, lead-in included (minutes * 60 + seconds).
int MsfSeconds(const Toc& msfToc, int i);
// Descriptor i's address in frames, lead-in included ((minutes * 60 + seconds) * 75 + frames).
int MsfFrameOffset(const Toc& msfToc, int i);
// The published freedb disc id.
uint32_t FreedbDiscId(const Toc& msfToc);
// The disc id as the protocol writes it: 8 lower-case hexadecimal digits (servers refuse fewer).
std::string FreedbDiscIdText(uint32_t id);
