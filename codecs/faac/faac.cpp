// libfaac.so: the entry points of faac_interface.h, forwarded to libfaac-impl.so.1 in the same
// folder, which is loaded on the first call. Without it faacEncOpen fails, so a program reports
// the encoder as unusable instead of crashing.
#include "codecs/common/sibling_library.h"
#include "codecs/faac_interface.h"

namespace {

template <class Fn>
Fn Impl(const char *name) {
  static const bw::codecs::SiblingLibrary library("libfaac-impl.so.1");
  return library.Entry<Fn>(name);
}

}  // namespace

extern "C" {

FAAC_EXPORT FaacHandle faacEncOpen(unsigned long rate, unsigned int channels, unsigned long *inputSamples,
                                   unsigned long *maxOutputBytes) {
  static const auto open = Impl<FAAC_ENC_OPEN>("faacEncOpen");
  return open ? open(rate, channels, inputSamples, maxOutputBytes) : nullptr;
}

FAAC_EXPORT FaacConfiguration *faacEncGetCurrentConfiguration(FaacHandle e) {
  static const auto get = Impl<FAAC_ENC_GET_CURRENT_CONFIGURATION>("faacEncGetCurrentConfiguration");
  return get ? get(e) : nullptr;
}

FAAC_EXPORT int faacEncSetConfiguration(FaacHandle e, const FaacConfiguration *c) {
  static const auto set = Impl<FAAC_ENC_SET_CONFIGURATION>("faacEncSetConfiguration");
  return set ? set(e, c) : 0;
}

FAAC_EXPORT int faacEncEncode(FaacHandle e, const int16_t *pcm, unsigned int samples, unsigned char *out,
                              unsigned int outSize) {
  static const auto encode = Impl<FAAC_ENC_ENCODE>("faacEncEncode");
  return encode ? encode(e, pcm, samples, out, outSize) : -1;
}

FAAC_EXPORT int faacEncClose(FaacHandle e) {
  static const auto close = Impl<FAAC_ENC_CLOSE>("faacEncClose");
  return close ? close(e) : 0;
}

}  // extern "C"
