#pragma once

#include <cups/http.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace vantor::testing {

// A print server of the test's own: cupsd on a socket in a temporary folder, with one cups-pdf
// queue that holds every job, so that each job's document stays in the spool to be read back.
// The program and the tools it runs reach it through CUPS_SERVER while it lives.
class PrivatePrintServer {
 public:
  static constexpr const char* kQueue = "vantor-test";

  PrivatePrintServer() = default;
  ~PrivatePrintServer();
  PrivatePrintServer(const PrivatePrintServer&) = delete;
  PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;

  // Starts the server. Empty when it runs; otherwise why it could not start, for a test to skip
  // with.
  QString Start();
  // Adds the queue; empty when that worked, else what went wrong.
  QString AddQueue() const;
  // Ends the server and waits until it has gone.
  void Stop();

  // Runs an administration tool (lpadmin, cupsreject...) against the server; its error output
  // when it failed, else empty.
  QString Run(const QString& program, const QStringList& arguments) const;

  struct Job {
    int id = 0;
    QString title;
    QString document;  // the spooled file as the server keeps it
  };
  // Every job the queue has had, or an empty list when the server cannot be asked.
  std::vector<Job> Jobs() const;
  // One attribute of a job as the server keeps it, as text; empty when it has none.
  QString JobAttribute(int job, const char* name) const;

  // The tail of the server's error log, to explain a failure.
  QString Log() const;

 private:
  QString Path(const QString& name) const { return folder_.filePath(name); }
  bool WaitUntilListening();
  http_t* Connect(int milliseconds) const;

  QTemporaryDir folder_;
  QProcess cupsd_;
  QByteArray previous_server_;
  bool had_previous_server_ = false;
};

}  // namespace vantor::testing
