#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace vantor::platform {

// The program's own options, --help and --version, among Qt's (-platform, -style and the rest).
// Read twice: before the display opens, so that help and the version need none, and once Qt has
// taken its own options out, so that anything else left over can be refused.
class CommandLine {
 public:
  CommandLine();

  // True when the arguments ask for help or the version, which it has then written on standard
  // output. Qt's options are still among them here and count for nothing.
  bool AnswerHelpOrVersion(int& argc, char* argv[]);

  // False, having said why on standard error, when the application's arguments hold anything
  // besides the program's name once Qt has taken its own options out.
  bool AcceptTheRest();

 private:
  QCommandLineParser parser_;
  QCommandLineOption help_;
  QCommandLineOption version_;
};

}  // namespace vantor::platform
