/*
 * Lists the drives the enumeration finds, each with its address, drive letter and inquiry
 * identity. The output is tab-separated lines, or one JSON array printed after the loop.
 */
#include <cstdio>
#include <string>

#include "app/drive_select.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "drive/enumerate.h"
#include "drive/mmc.h"
#include "drive/transport.h"
#include "host/host.h"

namespace {

// Drops trailing spaces only; leading spaces and other whitespace stay.
std::string TrimRight(const char* text) {
  std::string s = text;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

int RunDrives(CliContext& context) {
  if (!context.Args.empty()) return CliFail(context, kExitUsage, "drives takes no arguments");
  DriveAddress drives[kMaxDrives];
  const int count = EnumerateDrives(drives);
  // Finding no drives is an error here, not an empty list.
  if (count == 0) {
    ShowError(NoDriveError());
    return kExitFailed;
  }
  JsonArray list;
  for (int i = 0; i < count; ++i) {
    const DriveAddress& d = drives[i];
    // Zero-initialised; the result of Inquiry is not checked, so the row is printed whatever it
    // returns.
    InquiryInfo info{};
    Inquiry(d, info);
    // A drive letter of 0 becomes an empty string, which the text output shows as "-".
    const std::string letter = d.DriveLetter ? std::string(1, d.DriveLetter) : "";
    if (context.Json) {
      list.AddRaw(JsonObject()
                      .Add("interface", InterfaceName(d.Interface))
                      .Add("ha", d.HA)
                      .Add("tgt", d.TGT)
                      .Add("lun", d.LUN)
                      .Add("letter", letter)
                      .Add("vendor", TrimRight(info.Vendor))
                      .Add("product", TrimRight(info.Product))
                      .Add("revision", TrimRight(info.Revision))
                      .Text());
    } else {
      std::printf("%s\t%d\t%d\t%d\t%s\t%s\t%s\t%s\n", InterfaceName(d.Interface), d.HA, d.TGT, d.LUN,
                  letter.empty() ? "-" : letter.c_str(), TrimRight(info.Vendor).c_str(),
                  TrimRight(info.Product).c_str(), TrimRight(info.Revision).c_str());
    }
  }
  if (context.Json) std::printf("%s\n", list.Text().c_str());
  return kExitOk;
}
