#include "platform/command_line.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <string>

namespace vantor::platform {
namespace {

// How help and messages name the program, whatever path started it.
constexpr char kProgram[] = "vantor";

}  // namespace

CommandLine::CommandLine()
    : help_({"h", "help"}, "Displays this help."),
      version_({"v", "version"}, "Displays the version.") {
  // Not Qt's help option, whose --help-all lists Qt's options, which only a started
  // application knows.
  parser_.addOption(help_);
  parser_.addOption(version_);
  // Qt's options are single-dash words: read compacted, -stylesheet would hold an -h.
  parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser_.setApplicationDescription(
      "Scores a printed practice form from the questions answered correctly.\n"
      "Qt's own options, such as -platform and -style, apply too.");
}

bool CommandLine::AnswerHelpOrVersion(int& argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // Whatever it makes of Qt's options and their values, only help and the version matter here.
  parser_.parse(arguments);
  if (parser_.isSet(version_)) {
    std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                qPrintable(QCoreApplication::applicationVersion()));
    return true;
  }
  if (parser_.isSet(help_)) {
    // The parser's usage line names the program as Qt's application was called; one without a
    // display, called by the program's name, serves.
    std::string name = kProgram;
    char* called[] = {name.data(), nullptr};
    int count = 1;
    const QCoreApplication application(count, called);
    std::fputs(qPrintable(parser_.helpText()), stdout);
    return true;
  }
  return false;
}

bool CommandLine::AcceptTheRest() {
  const QStringList arguments = QCoreApplication::arguments();
  const bool parsed = parser_.parse(arguments);
  if (parsed && parser_.positionalArguments().isEmpty()) return true;
  const QString why =
      parsed ? QString("Unexpected argument '%1'.").arg(parser_.positionalArguments().first())
             : parser_.errorText();
  std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgram, qPrintable(why), kProgram);
  return false;
}

}  // namespace vantor::platform
