// Reads 500 generated sheets, half scanned cleanly and half photographed, as JPEG files: how
// many marks are read wrong or left doubtful, and how many pages a second are read beside the
// time to decode the pictures alone.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <atomic>
#include <thread>
#include <opencv2/imgcodecs.hpp>
#include <vector>

#include "scan/page_reader.h"
#include "scan/scan_source.h"
#include "tests/scan/sheet_generator.h"

namespace {

using namespace vantor;

constexpr int kSheets = 500;
// The printed sheets differ only in their codes; twenty students' pages are drawn and filled
// over and over, each time by a new hand.
constexpr int kStudents = 20;

struct Picture {
  std::vector<unsigned char> jpeg;
  bool photo;
  std::vector<testing::Truth> truth;
};

const std::vector<Picture>& Corpus() {
  static const std::vector<Picture> corpus = [] {
    std::vector<Picture> pictures;
    const sheet::SheetLayout& layout = sheet::LayoutFor(Paper::Letter);
    std::vector<cv::Mat> blanks;
    for (int student = 0; student < kStudents; ++student) {
      for (const sheet::SheetCode& code :
           sheet::PageCodes(layout, "S-" + std::to_string(1000 + student), 0, "")) {
        blanks.push_back(testing::BlankPage(code, scan::kPdfDotsPerInch));
      }
    }
    testing::SheetGenerator generator(2026);
    // Erasures and multiple marks on every sheet; a few partial fills and check marks, which may
    // go to the tutor, only on the photographed half.
    const testing::HandStyle scanned;
    testing::HandStyle photographed;
    photographed.partial_share = 0.002;
    photographed.check_share = 0.002;
    for (int sheet = 0; sheet < kSheets; ++sheet) {
      const bool photo = sheet % 2 == 1;
      const testing::HandStyle& style = photo ? photographed : scanned;
      for (std::size_t page = 0; page < layout.pages.size(); ++page) {
        Picture picture{{}, photo, {}};
        const auto marks = generator.ChooseMarks(layout.pages[page], style, picture.truth);
        const cv::Mat filled =
            generator.Fill(blanks[static_cast<std::size_t>(sheet % kStudents) * 2 + page],
                           layout.pages[page], scan::kPdfDotsPerInch, marks, 30 + sheet % 5 * 25);
        const cv::Mat shot = photo ? generator.Photograph(filled) : generator.Scan(filled, sheet % 4 == 0);
        cv::imencode(".jpg", shot, picture.jpeg, {cv::IMWRITE_JPEG_QUALITY, photo ? 50 : 90});
        pictures.push_back(std::move(picture));
      }
    }
    return pictures;
  }();
  return corpus;
}

// Every page once: letters read wrong without being doubtful, and the doubtful share of each
// kind of page.
void BM_Accuracy(benchmark::State& state) {
  double wrong = 0, unread = 0, questions[2] = {0, 0}, doubtful[2] = {0, 0};
  for (auto _ : state) {
    for (const Picture& picture : Corpus()) {
      const scan::PageRead read = scan::ReadPage(cv::imdecode(picture.jpeg, cv::IMREAD_GRAYSCALE));
      if (!read.error.empty()) {
        ++unread;
        continue;
      }
      for (std::size_t q = 0; q < read.questions.size(); ++q) {
        questions[picture.photo] += 1;
        if (read.questions[q].doubtful()) {
          doubtful[picture.photo] += 1;
        } else if (read.questions[q].letters != picture.truth[q].letters) {
          wrong += 1;
        }
      }
    }
  }
  state.counters["pages"] = static_cast<double>(Corpus().size());
  state.counters["pages_unread"] = unread;
  state.counters["wrong_not_doubtful"] = wrong;
  state.counters["clean_doubtful_pct"] = 100 * doubtful[0] / std::max(1.0, questions[0]);
  state.counters["photo_doubtful_pct"] = 100 * doubtful[1] / std::max(1.0, questions[1]);
}
BENCHMARK(BM_Accuracy)->Iterations(1)->Unit(benchmark::kSecond);

// Every page once, shared out among `threads` threads, each taking the next: pages a second of
// wall time, with each page read or only decoded.
template <bool kRead>
void BM_AllPages(benchmark::State& state) {
  const auto threads = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    std::atomic<std::size_t> next = 0;
    auto work = [&] {
      for (std::size_t i; (i = next++) < Corpus().size();) {
        cv::Mat picture = cv::imdecode(Corpus()[i].jpeg, cv::IMREAD_GRAYSCALE);
        if constexpr (kRead) {
          benchmark::DoNotOptimize(scan::ReadPage(picture));
        } else {
          benchmark::DoNotOptimize(picture);
        }
      }
    };
    std::vector<std::jthread> workers;
    for (std::size_t t = 0; t < threads; ++t) workers.emplace_back(work);
  }
  state.counters["pages_per_second"] = benchmark::Counter(
      static_cast<double>(Corpus().size() * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_TEMPLATE(BM_AllPages, false)
    ->Name("BM_DecodeOnly")->ArgName("threads")->Arg(1)->Arg(2)
    ->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK_TEMPLATE(BM_AllPages, true)
    ->Name("BM_DecodeAndRead")->ArgName("threads")->Arg(1)->Arg(2)
    ->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Corpus();  // drawn before any timing
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
