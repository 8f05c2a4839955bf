#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <string>
#include <vector>

#include "tests/ui/pdf_reading.h"

namespace vantor::testing {

// A word of a PDF page and its box in points from the page's top-left corner.
struct PdfWord {
  QString text;
  QRectF box;
};

// The words of pdftotext's -bbox XHTML, in its reading order.
inline std::vector<PdfWord> ParseWords(const QString& xhtml) {
  static const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  for (const QRegularExpressionMatch& m : word.globalMatch(xhtml)) {
    words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return words;
}

inline std::vector<QString> TextsOf(const std::vector<PdfWord>& words) {
  std::vector<QString> texts;
  for (const PdfWord& word : words) texts.push_back(word.text);
  return texts;
}

// The same words in the same order, each box within a point of where `expected` has it once
// moved by `offset`.
inline void ExpectWordsWithinAPoint(const std::vector<PdfWord>& words,
                                    const std::vector<PdfWord>& expected, QPointF offset = {}) {
  ASSERT_EQ(TextsOf(words), TextsOf(expected));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const QRectF& got = words[i].box;
    const QRectF want = expected[i].box.translated(offset);
    SCOPED_TRACE(expected[i].text.toStdString() + " #" + std::to_string(i));
    EXPECT_NEAR(got.left(), want.left(), 1.0);
    EXPECT_NEAR(got.top(), want.top(), 1.0);
    EXPECT_NEAR(got.right(), want.right(), 1.0);
    EXPECT_NEAR(got.bottom(), want.bottom(), 1.0);
  }
}

// The words of a -bbox XHTML file kept as test data.
inline std::vector<PdfWord> WordsOfFile(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString() << " missing";
  return ParseWords(QString::fromUtf8(file.readAll()));
}

inline std::vector<PdfWord> PdfWords(const QString& path) {
  return ParseWords(PdfText(path, {"-bbox"}));
}

}  // namespace vantor::testing
