#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/score_sheet.h"
#include "platform/colours.h"
#include "platform/printing.h"
#include "ui/main_window.h"

namespace vantor::testing {

// The program's visible top-level window of that name, or nullptr.
inline QWidget* VisibleWindow(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == name && window->isVisible()) return window;
  }
  return nullptr;
}

// A dark desktop palette: light text on dark grey windows and buttons.
inline QPalette DarkPalette() {
  QPalette palette(QColor(0x42, 0x42, 0x45), QColor(0x22, 0x20, 0x20));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                   QPalette::BrightText, QPalette::ToolTipText}) {
    palette.setColor(role, Qt::white);
  }
  palette.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
  palette.setColor(QPalette::Highlight, QColor(0x12, 0x60, 0x8a));
  return palette;
}

// What a desktop theme does once the windows are open: a font and a palette of its own for the
// whole application. Undone at the end of the scope, so the next test starts from the default.
class ThemeChange {
 public:
  ThemeChange(const QFont& font, const QPalette& palette)
      : font_(QApplication::font()), palette_(QApplication::palette()) {
    QApplication::setFont(font);
    QApplication::setPalette(palette);
    QApplication::processEvents();
  }
  ~ThemeChange() {
    QApplication::setFont(font_);
    QApplication::setPalette(palette_);
    QApplication::processEvents();
  }
  ThemeChange(const ThemeChange&) = delete;
  ThemeChange& operator=(const ThemeChange&) = delete;

 private:
  QFont font_;
  QPalette palette_;
};

// A ticked question reads in regular text of the palette's own colour; an unticked one in bold
// red that stays readable on its window.
inline void ExpectTickStyle(const QCheckBox& box, bool ticked) {
  const QPalette& window = box.window()->palette();
  const QColor text = box.palette().color(QPalette::WindowText);
  EXPECT_EQ(box.font().bold(), !ticked) << box.objectName().toStdString();
  if (ticked) {
    EXPECT_EQ(text, window.color(QPalette::WindowText)) << box.objectName().toStdString();
    return;
  }
  EXPECT_TRUE(text.red() > 2 * std::max(text.green(), text.blue()) && text.green() == text.blue())
      << box.objectName().toStdString() << " is " << text.name().toStdString();
  EXPECT_GE(platform::ContrastRatio(text, window.color(QPalette::Window)), 4.5)
      << box.objectName().toStdString() << " is " << text.name().toStdString();
}

// What Child throws: GoogleTest ends the test with its message, where a null pointer would
// crash the whole suite.
class MissingControl : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The control of that name and type inside `parent`; throws MissingControl, naming both, if
// there is none.
template <typename T = QWidget>
T* Child(const QWidget* parent, const QString& name) {
  if (parent == nullptr) throw MissingControl("no window to find " + name.toStdString() + " in");
  T* child = parent->findChild<T*>(name);
  if (child == nullptr) {
    throw MissingControl("no control " + name.toStdString() + " of the expected type in " +
                         parent->objectName().toStdString());
  }
  return child;
}

// Waits for `condition` as QTRY_VERIFY does, and fails the test when it never holds: QTest's own
// macros record their failures where GoogleTest does not look, so under it they cannot fail.
#define EXPECT_EVENTUALLY(condition) \
  EXPECT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); })) << #condition

// Delivers what the last action posted, deferred deletions included, so that a test can assert
// at once what that action did, or did not do.
inline void DeliverPostedEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the program's event loop after `action` until something ends it: the exit code, or -1
// if nothing did within `patience_ms`.
inline int RunUntilTheProgramEnds(const std::function<void()>& action, int patience_ms = 5000) {
  QTimer patience;
  patience.setSingleShot(true);
  QObject::connect(&patience, &QTimer::timeout, [] { QApplication::exit(-1); });
  patience.start(patience_ms);
  QTimer::singleShot(0, action);
  return QApplication::exec();
}

// A printer dialog that answers at once: with a PDF printer writing page-N.pdf into a temporary
// folder for the N-th dialog (or to `output_file` when set), with the print queue `queue` when
// set, or as if the user cancelled. `after_choosing` runs as the dialog closes.
class FakePrintService final : public platform::PrintService {
 public:
  QPrinter* ChoosePrinter(QWidget*, const QString& title) override {
    ++dialogs_shown;
    last_title = title;
    if (!accept) return nullptr;
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (queue.isEmpty()) {
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(output_file.isEmpty() ? PdfPath(dialogs_shown) : output_file);
    } else {
      printer->setPrinterName(queue);
    }
    if (after_choosing) after_choosing();
    return printer.get();
  }
  void WarnNotPrinted(QWidget*, const QString&, const QString& text) override {
    warnings.push_back(text);
  }

  QString PdfPath(int dialog) const {
    return folder.filePath(QString("page-%1.pdf").arg(dialog));
  }

  bool accept = true;
  QString output_file;
  QString queue;
  std::function<void()> after_choosing;
  int dialogs_shown = 0;
  QString last_title;
  std::vector<QString> warnings;
  QTemporaryDir folder;
  std::unique_ptr<QPrinter> printer;
};

// The program as a user meets it: a fresh score sheet and the main window, shown and active.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_window = std::make_unique<MainWindow>(sheet, printing);
    main_window->show();
    main_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_window.get()));
  }
  void TearDown() override { main_window.reset(); }

  void Click(const QString& button) {
    QTest::mouseClick(Child<QWidget>(main_window.get(), button), Qt::LeftButton);
  }

  // Calls `open`, which opens a modal window and returns once that window has closed, and runs
  // `step` in the window as soon as it shows; `step` closes it. Fails the test when `open`
  // returns without the window having opened, and closes the window when `step` throws.
  void InModalWindow(const std::function<void()>& open,
                     const std::function<void(QWidget* modal)>& step) {
    bool opened = false;
    const QMetaObject::Connection polling =
        QObject::connect(&modal_poll_, &QTimer::timeout, [&] {
          QWidget* modal = QApplication::activeModalWidget();
          if (modal == nullptr || !modal->isVisible()) return;
          modal_poll_.stop();
          opened = true;
          QPointer<QWidget> window = modal;
          try {
            step(modal);
          } catch (const std::exception& error) {
            // Thrown on through Qt's event loop it would end the whole suite: fail this test,
            // and close the window so that the call that opened it returns.
            ADD_FAILURE() << error.what();
            if (window) window->close();
          }
        });
    modal_poll_.start(0);
    open();
    modal_poll_.stop();
    QObject::disconnect(polling);
    if (!opened) ADD_FAILURE() << "no modal window opened";
  }

  // Opens the results from the main window, runs `step` while they show, then closes them with
  // Esc, as `step` may already have done.
  void WithResults(const std::function<void(QWidget* results)>& step) {
    InModalWindow([this] { Click("cmdShowResults"); },
                  [&](QWidget* results) {
                    EXPECT_EQ(results->objectName(), "frmResults");
                    EXPECT_TRUE(QTest::qWaitForWindowActive(results));
                    step(results);
                    if (VisibleWindow("frmResults")) QTest::keyClick(results, Qt::Key_Escape);
                  });
    EXPECT_EQ(VisibleWindow("frmResults"), nullptr);
  }

  ScoreSheet sheet;
  FakePrintService printing;
  std::unique_ptr<MainWindow> main_window;

 private:
  // The fixture's own, so that a step meant for one test's window cannot run in a later test.
  QTimer modal_poll_;
};

}  // namespace vantor::testing
