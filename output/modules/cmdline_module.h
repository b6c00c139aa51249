// "Command Line Encoder Interface (*.*)": the track goes to an intermediate WAV
// file through the WAV module; Close then runs the profile's encoder program on
// it (without a shell, see cmdline_args.h), waits for it and, when CmdDelete is
// on, deletes the intermediate file. An encoder that cannot start, dies of a
// signal, exits non-zero or leaves no output fails Close; the intermediate WAV
// is then kept, and the failure's detail goes to the job log.
#pragma once
#include <cstdint>

#include "output/include/brindleworth_plugin.h"

int32_t CmdLineOpen(OutputJob *job);
uint32_t CmdLineWrite(const void *pcm, uint32_t length);
int32_t CmdLineClose();
