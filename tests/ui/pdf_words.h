#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <vector>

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

// What pdftotext prints for the PDF file at `path` with `options`.
inline QString PdfToText(const QString& path, const QStringList& options) {
  QProcess process;
  process.start("pdftotext", QStringList(options) << path << "-");
  EXPECT_TRUE(process.waitForFinished(10000)) << "pdftotext";
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

inline std::vector<PdfWord> PdfWords(const QString& path) {
  return ParseWords(PdfToText(path, {"-bbox"}));
}

}  // namespace vantor::testing
