/*
 * Writes the bare PCM through the shared output file, returning -1 for success and 0 for failure.
 */
#include "output/modules/raw_module.h"

#include "output/modules/output_file.h"

int32_t RawOpen(OutputJob* job) { return OpenOutputFile(job, ".raw") ? -1 : 0; }

uint32_t RawWrite(const void* pcm, uint32_t length) { return WriteOutputFile(pcm, length); }

int32_t RawClose() { return CloseOutputFile() ? -1 : 0; }
