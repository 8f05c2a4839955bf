/*
 * Opens one input file as a run of grey pages, choosing by its first bytes. A PDF is read whole
 * into memory and handed to poppler. For a picture, only its path and page count are kept. Page
 * then either decodes the one frame asked for with OpenCV, or draws the PDF page at
 * kPdfDotsPerInch and copies it into a cv::Mat. The PDF's bytes and the document that reads them
 * live in the same object.
 */
#include "scan/scan_source.h"

#include <fstream>
#include <iterator>
#include <vector>
#include <opencv2/imgcodecs.hpp>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

namespace vantor::scan {
namespace {

constexpr std::string_view kPdfMagic = "%PDF-";

}  // namespace

// These are defaulted here, not in the header: destroying or move-assigning the unique_ptr needs
// poppler::document complete, and only this file includes it.
ScanSource::ScanSource() = default;
ScanSource::ScanSource(ScanSource&&) noexcept = default;
ScanSource& ScanSource::operator=(ScanSource&&) noexcept = default;
ScanSource::~ScanSource() = default;

ScanSource ScanSource::FromFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ScanSourceError("cannot be read");
  // A file shorter than the magic leaves null bytes in `start`, which never match, so it goes on
  // as a picture.
  std::string start(kPdfMagic.size(), '\0');
  file.read(start.data(), static_cast<std::streamsize>(start.size()));
  if (file.bad()) throw ScanSourceError("cannot be read");
  if (start == kPdfMagic) {
    // Back to the start, so that poppler is given the whole file, magic included.
    file.seekg(0);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw ScanSourceError("cannot be read");
    return FromPdfData(std::move(bytes));
  }
  ScanSource source;
  source.picture_path_ = path;
  try {
    // A TIFF may hold several pages; any other picture is one. Each is decoded when asked for,
    // so that a run holds no more pictures than it reads at once.
    source.picture_pages_ = static_cast<int>(cv::imcount(path, cv::IMREAD_GRAYSCALE));
  } catch (const cv::Exception&) {
    // A throw from imcount and a count of 0 both mean OpenCV cannot decode the file, and both end
    // in the same error.
    source.picture_pages_ = 0;
  }
  if (source.picture_pages_ == 0) {
    throw ScanSourceError("is not a PNG, JPEG or TIFF picture, nor a PDF");
  }
  return source;
}

ScanSource ScanSource::FromPdfData(std::string pdf) {
  ScanSource source;
  source.pdf_data_ = std::move(pdf);
  // The bytes are stored in `source` first, so the document is loaded from the buffer the returned
  // object keeps.
  source.pdf_.reset(poppler::document::load_from_raw_data(
      source.pdf_data_.data(), static_cast<int>(source.pdf_data_.size())));
  // A locked document, one that needs a password, is refused as unreadable.
  if (!source.pdf_ || source.pdf_->is_locked()) throw ScanSourceError("is a PDF that cannot be read");
  return source;
}

int ScanSource::pages() const {
  // picture_pages_ stays 0 for a PDF, so pdf_ decides which count applies.
  return pdf_ ? pdf_->pages() : picture_pages_;
}

cv::Mat ScanSource::Page(int index) const {
  if (!pdf_) {
    std::vector<cv::Mat> picture;
    try {
      // Only the one frame at `index` is decoded. A missing or undecodable frame, whether it
      // throws or leaves nothing, ends in one error, numbered from 1.
      cv::imreadmulti(picture_path_, picture, index, 1, cv::IMREAD_GRAYSCALE);
    } catch (const cv::Exception&) {
      picture.clear();
    }
    if (picture.empty() || picture.front().empty()) {
      throw ScanSourceError("page " + std::to_string(index + 1) + " cannot be decoded");
    }
    return picture.front();
  }
  // When create_page gives no page, the size test is skipped and no image is drawn, so the error
  // is "cannot be drawn".
  const std::unique_ptr<poppler::page> page(pdf_->create_page(index));
  // A scanner's page is a sheet of paper; a page many times larger, which anyone can write into
  // a PDF, would take gigabytes to draw.
  if (page && (page->page_rect().width() > kLargestPagePoints ||
               page->page_rect().height() > kLargestPagePoints)) {
    throw ScanSourceError("page " + std::to_string(index + 1) + " is too large for a sheet");
  }
  poppler::page_renderer renderer;
  renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
  renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
  renderer.set_image_format(poppler::image::format_gray8);
  const poppler::image image =
      page ? renderer.render_page(page.get(), kPdfDotsPerInch, kPdfDotsPerInch) : poppler::image();
  if (!image.is_valid()) throw ScanSourceError("page " + std::to_string(index + 1) + " cannot be drawn");
  // The Mat wraps poppler's pixels using its row stride, and clone copies them out before `image`,
  // a local, goes away; the wrapped buffer is never written.
  return cv::Mat(image.height(), image.width(), CV_8U, const_cast<char*>(image.const_data()),
                 static_cast<std::size_t>(image.bytes_per_row()))
      .clone();
}

}  // namespace vantor::scan
