#include "cli/report_pages.h"

#include <dlfcn.h>

#include <filesystem>

namespace vantor::cli {

std::unique_ptr<ReportPages> OpenReportPages(const std::string& folder,
                                             std::optional<Paper> paper, std::string& error) {
  // Beside the program in the build tree and once installed alike.
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) {
    error = "cannot find the program's own folder: " + failed.message();
    return nullptr;
  }
  const std::string module = (program.parent_path() / VANTOR_REPORT_PAGES_MODULE).string();
  // Never unloaded: the toolkit it brings does not come apart cleanly.
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  const auto open = handle == nullptr ? nullptr
                                      : reinterpret_cast<OpenReportPagesFunction>(
                                            dlsym(handle, kOpenReportPagesSymbol));
  if (open == nullptr) {
    const char* why = dlerror();
    error = "cannot load the module that draws reports: " + std::string(why ? why : module);
    return nullptr;
  }
  return std::unique_ptr<ReportPages>(open(folder, paper, error));
}

}  // namespace vantor::cli
