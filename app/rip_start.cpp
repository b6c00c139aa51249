#include "app/rip_start.h"

#include <utility>

#include "config/settings.h"
#include "host/host.h"
#include "naming/folders.h"

int StartRip(const std::string& base, const RipFrontEnd& frontEnd, std::shared_ptr<RipJobHandle> job,
             std::thread* thread) {
  if (!base.empty()) SetTextField(gSettings.BaseOutDir, base.c_str());
  if (!PrepareOutputFolder()) {
    ShowError(kErrorOutputModule);
    return kErrorOutputModule;
  }
  return StartRipThread(MakeRipPlan(), frontEnd, std::move(job), thread) ? 0 : kErrorThread;
}
