#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vantor::testing {

// What pdftotext reads in `pdf` with `options`: by default the text as laid out on the page;
// with "-bbox", each word with its box in points, as XHTML.
inline QString PdfText(const QString& pdf, const QStringList& options = {"-layout"}) {
  QProcess process;
  process.start("pdftotext", QStringList(options) << pdf << "-");
  EXPECT_TRUE(process.waitForFinished(10000)) << "pdftotext";
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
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
