// The settings file reader on any bytes: a store loads them as settings.json, then saves a change and a
// second store must load that save without a word of complaint and with the same values. A crash, a
// sanitizer report, or a save that does not read back is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_folder.h"
#include "platform/services/debug_log.h"
#include "platform/services/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qh::fuzz::ClearScratch();
  const auto file = qh::fuzz::ScratchFolder() / "settings.json";
  qh::fuzz::WriteScratch(file, std::string_view(reinterpret_cast<const char*>(data), size));
  qh::SettingsStore::Values saved;
  {
    qh::RecordingLog log;
    qh::FileSettings store(file, log);
    store.SetInt("fuzz", static_cast<int>(size));
    store.Save();
    saved = store.All();
  }
  qh::RecordingLog log;
  qh::FileSettings again(file, log);
  if (log.ErrorCount() != 0 || again.All() != saved) std::abort();
  return 0;
}
