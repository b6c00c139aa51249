/*
 * Keeps the process-wide Host behind an atomic pointer that starts at a silent host, and builds
 * the error boxes on whichever host is installed at the time of the call.
 */
#include "host/host.h"

#include <atomic>
#include <cstring>

#include "i18n/format_text.h"
#include "i18n/text.h"

namespace {

// Answers No to every question, cancels every choice and runs UI work at once on the calling
// thread, so engine code works before a front end installs a host.
class SilentHost : public Host {
 public:
  void ShowMessage(const std::string&, const std::string&, MessageIcon) override {}
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  void SetStatusText(const std::string&) override {}
  void UpdateSelectionInfo() override {}
  void RunOnUiThread(const std::function<void()>& fn) override { fn(); }
  int ChooseRow(RowChoice, const std::string&, const std::vector<std::string>&, int) override { return -1; }
};

SilentHost gSilentHost;
std::atomic<Host*> gHost{&gSilentHost};

}  // namespace

Host& GetHost() { return *gHost.load(); }

// Passing null puts the silent host back, so GetHost never dereferences null.
void SetHost(Host* host) { gHost.store(host ? host : &gSilentHost); }

int ShowError(int number) { return ShowErrorDetail(number, ""); }

int ShowErrorDetail(int number, const std::string& detail) {
  GetHost().ShowMessage(GetText(kTextError), ErrorText(number) + (detail.empty() ? "" : ": " + detail),
                        MessageIcon::Error);
  // Always 1, whatever the host did with the box.
  return 1;
}

void ShowPassThroughError(int code) {
  const std::string text = FormatText(GetText(kTextPassThroughError), {std::strerror(code), code});
  GetHost().ShowMessage(GetText(kTextPassThroughErrorTitle), text, MessageIcon::Error);
}
