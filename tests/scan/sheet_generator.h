#pragma once

#include <opencv2/core.hpp>
#include <random>
#include <string>
#include <vector>

#include "sheet/sheet_code.h"

namespace vantor::testing {

// What a hand leaves in one bubble.
enum class Stroke { Fill, Partial, Check, Erased };

struct HandMark {
  std::size_t bubble;  // into the page's bubbles
  Stroke stroke;
};

// What a question of a generated page should read: its letters, and whether a doubtful read
// is as good (a partial fill, a check mark, an erasure alone, which a tutor must settle).
struct Truth {
  std::string letters;
  bool may_doubt = false;
};

// How a student fills a sheet: the shares of questions left blank, marked twice and so on.
struct HandStyle {
  double blank_share = 0.05;
  double multiple_share = 0.01;
  double partial_share = 0.0;
  double check_share = 0.0;
  double erasure_share = 0.02;  // a rubbed-out letter beside the one kept
};

// The page as printed, drawn from the sheet's PDF at `dpi`, in grey.
cv::Mat BlankPage(const sheet::SheetCode& code, int dpi);

// Fills, scans and photographs answer sheets as hands, scanners and phones do, from one seed.
class SheetGenerator {
 public:
  explicit SheetGenerator(unsigned seed) : random_(seed) {}

  // Marks chosen at random in `style`, and what each question of the page should read.
  std::vector<HandMark> ChooseMarks(const sheet::PageLayout& page, const HandStyle& style,
                                    std::vector<Truth>& truth);

  // `blank` (drawn at `dpi`) with `marks` drawn in one hand's ink, the grey level of a full
  // stroke: 30 for a pen, 150 for a light pencil.
  cv::Mat Fill(const cv::Mat& blank, const sheet::PageLayout& page, int dpi,
               const std::vector<HandMark>& marks, double ink);

  // A flatbed scan: a turn of up to two degrees, upside down when asked, faint noise.
  cv::Mat Scan(const cv::Mat& page, bool upside_down);

  // A phone's photo of the page on a table: any turn, a tilt of up to `tilt` degrees, blur,
  // noise, light falling off to one side, JPEG at quality 50.
  cv::Mat Photograph(const cv::Mat& page, double tilt = 20);

 private:
  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }

  std::mt19937 random_;
};

// What each question of `page` should read with `marks` on it.
std::vector<Truth> TruthOf(const sheet::PageLayout& page, const std::vector<HandMark>& marks);

}  // namespace vantor::testing
