#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <latch>
#include <thread>

#include "core/evaluation.h"
#include "tests/ui/pdf_words.h"
#include "tests/ui/printed_page_data.h"
#include "ui/student_report.h"

namespace vantor {
namespace {

using testing::PdfWord;

constexpr double kPointsPerInch = 72;
constexpr double kMargin = 1 * kPointsPerInch;

std::vector<int> Range(int first, int last, int step = 1) {
  std::vector<int> numbers;
  for (int q = first; q <= last; q += step) numbers.push_back(q);
  return numbers;
}

// English with a few questions missed and one blank, Mathematics with so many missed that the
// list runs over several lines, Reading with nothing missed, and Science left blank from 31 on.
MissedQuestions SomeQuestions() {
  MissedQuestions questions;
  questions.missed[0] = {3, 7, 12};
  questions.omitted[0] = {40};
  questions.missed[1] = Range(1, 59, 2);
  questions.omitted[3] = Range(31, 40);
  return questions;
}

// A report written to a file of its own, for poppler's tools to read.
class Report {
 public:
  explicit Report(const QByteArray& pdf) {
    QFile file(path());
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
  }
  [[nodiscard]] QString path() const { return folder_.filePath("report.pdf"); }
  [[nodiscard]] QString Text() const { return testing::PdfText(path(), {}); }
  [[nodiscard]] std::vector<PdfWord> Words() const { return testing::PdfWords(path()); }
  // The page's size in points, from the -bbox page element.
  [[nodiscard]] QSizeF PageSize() const {
    static const QRegularExpression page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    const QRegularExpressionMatch m = page.match(testing::PdfText(path(), {"-bbox"}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
  }
  [[nodiscard]] QString Fonts() const { return testing::PopplerSays("pdffonts", {path()}); }

 private:
  QTemporaryDir folder_;
};

// The words of `text`, as one string with single spaces, whatever lines it was wrapped into.
QString Simplified(const QString& text) { return text.simplified(); }

// Every word inside the page's margins.
void ExpectWithinMargins(const Report& report) {
  const QRectF content = QRectF(QPointF(), report.PageSize()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
  for (const PdfWord& word : report.Words()) {
    EXPECT_TRUE(content.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box))
        << word.text.toStdString() << " runs off the page";
  }
}

std::size_t IndexOf(const std::vector<PdfWord>& words, const QString& text) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].text == text) return i;
  }
  ADD_FAILURE() << text.toStdString() << " is not on the page";
  return 0;
}

TEST(StudentReport, HasTheIdAboveTheTableAsPrintDrawsItAndThenWhatToReview) {
  const Evaluation results = Evaluate(testing::kVariedCounters);
  const Report report(
      StudentReportPdf("S-1042", results, SomeQuestions(), QPageSize(QPageSize::A4)));
  const std::vector<PdfWord> words = report.Words();
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words[0].text, "S-1042");

  // The table as Print draws it, moved below the heading.
  const std::vector<PdfWord> table = testing::PageAsTheWindowDrewIt();
  ASSERT_FALSE(table.empty());
  const std::size_t first = IndexOf(words, table[0].text);
  ASSERT_GE(words.size(), first + table.size());
  const std::vector<PdfWord> drawn(words.begin() + first, words.begin() + first + table.size());
  testing::ExpectWordsWithinAPoint(drawn, table, drawn[0].box.topLeft() - table[0].box.topLeft());
  EXPECT_LT(words[0].box.bottom(), drawn[0].box.top());

  const QString text = Simplified(report.Text());
  QString maths = "Missed:";
  for (int q : Range(1, 59, 2)) maths += QString(" %1,").arg(q);
  maths.chop(1);
  for (const QString& expected : {QString("English Missed: 3, 7, 12 Blank: 40"),
                                  "Mathematics " + maths,
                                  QString("Reading Nothing missed or left blank"),
                                  QString("Science Reasoning Blank: 31, 32, 33, 34, 35, 36, 37, "
                                          "38, 39, 40")}) {
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in:\n"
                                         << text.toStdString();
  }
  // Below the table; the long list wraps within the page.
  EXPECT_GT(words[IndexOf(words, "Nothing")].box.top(), drawn.back().box.bottom());
  ExpectWithinMargins(report);
}

TEST(StudentReport, EmbedsEveryFont) {
  const Report report(StudentReportPdf("S-1", Evaluate({}), SomeQuestions(),
                                       QPageSize(QPageSize::Letter)));
  const QStringList lines = report.Fonts().split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 3) << report.Fonts().toStdString();  // two header lines, then fonts
  for (const QString& font : lines.mid(2)) {
    // name, type, encoding, then emb sub uni
    const QStringList columns = font.split(' ', Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 5) << font.toStdString();
    EXPECT_EQ(columns[columns.size() - 5], "yes") << "not embedded: " << font.toStdString();
  }
}

// An id in a script the design's face lacks is drawn in another face, and is in the text.
TEST(StudentReport, DrawsAnIdInAnotherScriptWithAFaceThatHasIt) {
  const QString arabic = QString::fromUtf8("طالب");
  const Report report(StudentReportPdf(arabic + " 7", Evaluate({}), MissedQuestions{},
                                       QPageSize(QPageSize::A4)));
  // The text layer holds the letters in their joined forms, which compatibility normalisation
  // takes back to the letters typed.
  const QString text = report.Text().normalized(QString::NormalizationForm_KC);
  EXPECT_TRUE(text.contains(arabic)) << text.toStdString();
  EXPECT_TRUE(report.Fonts().contains("DejaVu")) << report.Fonts().toStdString();
}

// Every question missed or left blank, in turns: the longest lists a sheet can have.
MissedQuestions EveryQuestionMissedOrBlank() {
  MissedQuestions questions;
  for (std::size_t i = 0; i < kAllTests.size(); ++i) {
    questions.missed[i] = Range(1, QuestionCount(kAllTests[i]), 2);
    questions.omitted[i] = Range(2, QuestionCount(kAllTests[i]), 2);
  }
  return questions;
}

// However long the id, the page holds it and the whole table and lists below it.
TEST(StudentReport, KeepsALongIdOnThePage) {
  struct Case {
    const char* what;
    QString id;
    MissedQuestions questions;
    QPageSize paper;
    QSizeF points;
    bool whole;  // the whole id in the text, or cut short
  };
  const QString words = QString("Student of the evening class, ").repeated(10);  // 300
  const QString unbroken = QString("W").repeated(300);
  const Case cases[] = {
      {"300 characters with spaces, A4", words, {}, QPageSize(QPageSize::A4), {595, 842}, true},
      {"300 wide letters, Letter", unbroken, {}, QPageSize(QPageSize::Letter), {612, 792}, false},
      {"3000 characters and every list at its longest, Letter", words.repeated(10),
       EveryQuestionMissedOrBlank(), QPageSize(QPageSize::Letter), {612, 792}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Report report(StudentReportPdf(c.id, Evaluate({}), c.questions, c.paper));
    EXPECT_NEAR(report.PageSize().width(), c.points.width(), 1);
    EXPECT_NEAR(report.PageSize().height(), c.points.height(), 1);
    ExpectWithinMargins(report);
    const QString text = Simplified(report.Text());
    EXPECT_TRUE(text.contains("Composite")) << text.toStdString();
    // Science Reasoning's lists come last.
    EXPECT_TRUE(text.endsWith(c.questions.omitted[3].empty() ? "Nothing missed or left blank"
                                                             : "Blank: 2, 4, 6, 8, 10, 12, 14, "
                                                               "16, 18, 20, 22, 24, 26, 28, 30, "
                                                               "32, 34, 36, 38, 40"))
        << text.toStdString();
    if (c.whole) {
      EXPECT_TRUE(text.contains(c.id.simplified())) << text.toStdString();
    } else {
      EXPECT_TRUE(text.contains(QString::fromUtf8("…"))) << text.toStdString();
    }
  }
}

// Two threads write reports at once while the application lives in the main thread, and each
// gets its own page, as the main thread draws it. The threads draw first, so that they are the
// first to look up the fonts, the fallback face for Arabic among them.
TEST(StudentReport, TwoThreadsWriteReportsAtOnce) {
  struct Sheet {
    QString id;
    CorrectCounters counters;
  };
  const Sheet sheets[] = {{"first-student", testing::kVariedCounters},
                          {QString::fromUtf8("طالب"), {}}};
  constexpr int kPagesEach = 20;
  std::array<std::vector<QByteArray>, 2> pages;
  std::latch start(2);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < 2; ++t) {
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      for (int i = 0; i < kPagesEach; ++i) {
        pages[t].push_back(StudentReportPdf(sheets[t].id, Evaluate(sheets[t].counters),
                                            SomeQuestions(), QPageSize(QPageSize::A4)));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t t = 0; t < 2; ++t) {
    const QString expected = Report(StudentReportPdf(sheets[t].id, Evaluate(sheets[t].counters),
                                                     SomeQuestions(), QPageSize(QPageSize::A4)))
                                 .Text();
    EXPECT_TRUE(expected.normalized(QString::NormalizationForm_KC).contains(sheets[t].id));
    ASSERT_EQ(pages[t].size(), std::size_t{kPagesEach});
    for (const QByteArray& pdf : pages[t]) {
      EXPECT_EQ(Report(pdf).Text(), expected) << "thread " << t;
    }
  }
}

}  // namespace
}  // namespace vantor
