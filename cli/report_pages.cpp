#include "cli/report_pages.h"

#include <stdexcept>

#include "cli/program.h"
#include "files/plugin.h"

namespace vantor::cli {

ReportPages::ReportPages(NamedFile folder, std::optional<Paper> paper,
                         std::vector<NamedFile> others)
    : named_(std::move(folder)), folder_(named_.path), others_(std::move(others)) {
  const auto open = files::PluginFunction<decltype(vantor_open_report_drawer)>(
      "vantor_report_pages", "vantor_open_report_drawer");
  drawer_.reset(open(paper));
  // Once the folder is there, so that a file inside it is known by its folder too.
  for (const NamedFile& other : others_) places_.emplace_back(other.path);
}

void ReportPages::RefuseToReplaceAnother(const std::string& file) const {
  const files::FilePlace place(named_.path + "/" + file);
  for (std::size_t i = 0; i < others_.size(); ++i) {
    if (place.SameAs(places_[i])) {
      throw UsageError(named_.said + " would write the report " + file + " over " +
                       others_[i].said);
    }
  }
}

void ReportPages::Add(const classfile::ScoredSheet& sheet, std::uint64_t number) {
  // Named in input order, so that the first of two alike ids keeps the plain name.
  std::string file = drawer_->Claim(sheet.id, number) + ".pdf";
  RefuseToReplaceAnother(file);
  drawer_->Draw(sheet);
  drawing_.push_back(std::move(file));
  if (drawing_.size() >= drawer_->at_once()) HoldOldest();
}

void ReportPages::HoldOldest() {
  const std::string pdf = drawer_->TakeOldest();
  const std::string file = std::move(drawing_.front());
  drawing_.pop_front();
  if (pdf.empty()) throw std::runtime_error("cannot draw the report " + file);
  folder_.Hold(file, pdf);
  ++held_;
}

void ReportPages::Publish() {
  while (!drawing_.empty()) HoldOldest();
  folder_.Publish();
}

}  // namespace vantor::cli
