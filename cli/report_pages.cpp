#include "cli/report_pages.h"

#include "files/plugin.h"

namespace vantor::cli {

std::unique_ptr<ReportPages> OpenReportPages(const std::string& folder,
                                             std::optional<Paper> paper) {
  const auto open = files::PluginFunction<decltype(vantor_open_report_pages)>(
      "vantor_report_pages", "vantor_open_report_pages");
  return std::unique_ptr<ReportPages>(open(folder, paper));
}

}  // namespace vantor::cli
