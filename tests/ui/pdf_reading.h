#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vantor::testing {

// What one of poppler's tools prints, run with `arguments`.
inline QString PopplerSays(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  EXPECT_TRUE(process.waitForFinished(10000)) << tool.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// What pdftotext reads in `pdf` with `options`: by default the text as laid out on the page;
// with "-bbox", each word with its box in points, as XHTML.
inline QString PdfText(const QString& pdf, const QStringList& options = {"-layout"}) {
  return PopplerSays("pdftotext", QStringList(options) << pdf << "-");
}

// The first page of `pdf` rendered at `dpi` dots per inch.
inline QImage PdfPage(const QString& pdf, int dpi) {
  const QString stem = pdf + QString("-%1dpi").arg(dpi);
  QProcess process;
  process.start("pdftoppm", {"-png", "-r", QString::number(dpi), "-singlefile", pdf, stem});
  EXPECT_TRUE(process.waitForFinished(10000)) << "pdftoppm";
  return QImage(stem + ".png");
}

}  // namespace vantor::testing
