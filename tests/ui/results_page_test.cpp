#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <memory>

#include "core/evaluation.h"
#include "core/report_row.h"
#include "platform/twips.h"
#include "tests/core/sheet_fixture.h"
#include "tests/ui/pdf_words.h"
#include "tests/ui/printed_page_data.h"
#include "tests/ui/recording_device.h"
#include "tests/ui/window_testing.h"
#include "ui/results_page.h"
#include "ui/results_window.h"

namespace vantor {
namespace {

using testing::Child;
using testing::Drawn;
using testing::PdfWord;
using testing::kVariedCounters;

class ResultsPageTest : public testing::ProgramTest {
 protected:
  // Prints the results from their window as a user does, and closes it; the printed file.
  QString PrintFromTheWindow() {
    WithResults([](QWidget* results) {
      QTest::mouseClick(Child(results, "cmdPrint"), Qt::LeftButton);
    });
    EXPECT_TRUE(printing.warnings.empty());
    return printing.PdfPath(printing.dialogs_shown);
  }
};

TEST_F(ResultsPageTest, PrintPutsEveryWordWithinAPointOfWhereTheWindowsOwnPagePutIt) {
  sheet = testing::SheetWithCounters(kVariedCounters);
  const std::vector<PdfWord> printed = testing::PdfWords(PrintFromTheWindow());
  const std::vector<PdfWord> expected = testing::PageAsTheWindowDrewIt();
  ASSERT_GE(expected.size(), 3 * kReportRows.size());  // a caption and two numbers per row
  testing::ExpectWordsWithinAPoint(printed, expected);
}

// Whether two boxes agree within a pixel on every edge: the window rounds each edge to whole
// pixels, the page keeps the design's twips.
bool WithinAPixel(const QRectF& a, const QRectF& b) {
  return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
         std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

bool Painted(const std::vector<Drawn>& page, Drawn::Kind kind, const QRectF& area,
             const QColor& colour) {
  return std::any_of(page.begin(), page.end(), [&](const Drawn& drawn) {
    return drawn.kind == kind && drawn.colour == colour && WithinAPixel(drawn.area, area);
  });
}

// Where the label's text begins, and between which heights its baseline lies.
bool PaintedText(const std::vector<Drawn>& page, const QLabel& label) {
  const QRect place = label.geometry();
  return std::any_of(page.begin(), page.end(), [&](const Drawn& drawn) {
    const QPointF origin = drawn.area.topLeft();
    return drawn.kind == Drawn::Text && drawn.text == label.text() &&
           drawn.colour == QColor(Qt::black) && std::abs(origin.x() - place.left()) <= 1 &&
           origin.y() > place.top() && origin.y() <= place.bottom() + 1;
  });
}

// A control that the window gains must reach the paper too: every visible control of the table
// is on the page that Print paints, labels by their text at their place, boxes by their colour
// over their area and their border. The page is painted at the screen's resolution, so that its
// units are the window's pixels.
TEST_F(ResultsPageTest, EveryVisibleControlOfTheTableIsOnThePrintedPage) {
  sheet = testing::SheetWithCounters(kVariedCounters);
  const std::unique_ptr<ResultsWindow> window(ResultsWindow::Load(sheet, printing));
  const QWidget* table = Child(window.get(), "Picture1");
  testing::RecordingDevice device(platform::LogicalDpi());
  {
    QPainter painter(&device);
    PaintResultsTable(painter, Evaluate(sheet.counters()));
  }
  const std::vector<Drawn>& page = device.drawn();
  EXPECT_EQ(device.others(), 0) << "shapes this test cannot place";

  int controls = 0;
  for (const QWidget* control : table->findChildren<QWidget*>()) {
    if (!control->isVisibleTo(table)) continue;
    ++controls;
    const std::string name = control->objectName().toStdString();
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
      EXPECT_TRUE(PaintedText(page, *label))
          << name << " (\"" << label->text().toStdString() << "\") is not on the page";
    } else if (const auto* box = qobject_cast<const QFrame*>(control)) {
      // On paper, as on a light screen: lines black, tracks white, bars in their colours.
      const QRectF area(box->geometry());
      const QColor fill = box->palette().color(box->backgroundRole());
      EXPECT_TRUE(Painted(page, Drawn::Fill, area, fill))
          << name << ", " << fill.name().toStdString() << ", is not on the page";
      if (box->frameShape() == QFrame::Box) {
        EXPECT_TRUE(Painted(page, Drawn::Outline, area, Qt::black))
            << name << "'s border is not on the page";
      }
    } else {
      ADD_FAILURE() << name << " is a kind of control this test cannot find on a page";
    }
  }
  // The headers, 12 rows of three labels and a bar on its track, and the lines.
  EXPECT_GE(controls, 3 + 12 * 5 + 4);
}

}  // namespace
}  // namespace vantor
