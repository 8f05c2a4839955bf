/*
 * Finds the summary drawer's opener by its exported name in the report module.
 */
#include "cli/class_summary_pdf.h"

#include "files/plugin.h"

namespace vantor::cli {

SummaryDrawerOpener* LoadSummaryDrawer() {
  return files::PluginFunction<SummaryDrawerOpener>("vantor_report_pages",
                                                    "vantor_open_summary_drawer");
}

}  // namespace vantor::cli
