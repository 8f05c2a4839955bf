#pragma once

#include <memory>
#include <opencv2/core.hpp>
#include <stdexcept>
#include <string>

namespace poppler {
class document;
}

namespace vantor::scan {

// A file that holds no picture this program reads, or that cannot be read at all.
class ScanSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// PDF pages are drawn at this resolution: a bubble is then thirty pixels across.
inline constexpr int kPdfDotsPerInch = 200;
// The longest side of a PDF page drawn, in points: 24 inches, twice a tabloid page.
inline constexpr double kLargestPagePoints = 24 * 72;

// The pages of one input file, in grey: a PNG, JPEG or TIFF picture (a TIFF may hold several),
// or a PDF document; each page is decoded or drawn when it is asked for. Page may be called
// from several threads at once for a picture, but only from one at a time for a PDF.
class ScanSource {
 public:
  // Both throw ScanSourceError.
  static ScanSource FromFile(const std::string& path);
  static ScanSource FromPdfData(std::string pdf);

  ScanSource(ScanSource&&) noexcept;
  ScanSource& operator=(ScanSource&&) noexcept;
  ~ScanSource();

  [[nodiscard]] int pages() const;
  // Page `index`, from 0; throws ScanSourceError when a PDF page cannot be drawn.
  [[nodiscard]] cv::Mat Page(int index) const;

 private:
  ScanSource();

  std::string pdf_data_;  // the document's bytes, which poppler reads in place
  std::unique_ptr<poppler::document> pdf_;
  std::string picture_path_;
  int picture_pages_ = 0;
};

}  // namespace vantor::scan
