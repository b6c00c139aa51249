// "Ogg Vorbis (*.ogg)": Ogg Vorbis through VORB_ENC.DLL, with the track's texts as comments.
#pragma once
#include "codecs/bladeenc_interface.h"
#include "output/include/brindleworth_plugin.h"

// The Ogg record: fixed encoder values and the job's text pointers.
BE_CONFIG_VORBIS_RECORD VorbisRecord(const OutputJob& job);

int32_t VorbisOpen(OutputJob* job);
