/*
 * Runs a private cupsd for the tests. Start checks that cupsd, lpadmin and the cups-pdf driver and
 * backend exist, writes cups-files.conf and cupsd.conf into a temporary folder, points CUPS_SERVER
 * and libcups at a socket there, starts cupsd in the foreground and waits until a connection
 * succeeds. AddQueue then creates the queue with lpadmin through Run, while Jobs and JobAttribute
 * ask the server over the same socket through Connect. The destructor stops cupsd and restores
 * CUPS_SERVER as Start found it. Failures come back as text, with the tail of the server's error
 * log where it explains them.
 */
#include "tests/ui/print_server.h"

#include <cups/cups.h>
#include <grp.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace vantor::testing {
namespace {

// Searched when PATH does not find a tool, because cupsd and lpadmin are installed in sbin
// folders, which an ordinary user's PATH may not include.
const QStringList kAdminFolders = {"/usr/sbin", "/sbin", "/usr/local/sbin"};
constexpr const char* kPdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
constexpr const char* kPdfBackend = "/usr/lib/cups/backend/cups-pdf";
constexpr int kStartMilliseconds = 10000;

QString FindTool(const QString& name) {
  QString found = QStandardPaths::findExecutable(name);
  if (found.isEmpty()) found = QStandardPaths::findExecutable(name, kAdminFolders);
  return found;
}

bool WriteText(const QString& path, const QString& text) {
  QFile file(path);
  // Fails when the file cannot be opened, when fewer bytes are written than the text encodes to,
  // or when flushing fails.
  return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size() &&
         file.flush();
}

// The group whose members may administer the server: the test's own, so that it may add queues
// whether it runs as root or not.
QString OwnGroup() {
  const group* own = getgrgid(getgid());
  // Falls back to root when the process's group has no entry.
  return own != nullptr ? QString::fromLocal8Bit(own->gr_name) : QString("root");
}

}  // namespace

PrivatePrintServer::~PrivatePrintServer() {
  Stop();
  // An unset variable is unset again rather than restored as empty, since Start recorded whether
  // it existed separately from its value.
  if (had_previous_server_) {
    qputenv("CUPS_SERVER", previous_server_);
  } else {
    qunsetenv("CUPS_SERVER");
  }
  cupsSetServer(nullptr);  // read CUPS_SERVER afresh
}

QString PrivatePrintServer::Start() {
  const QString cupsd = FindTool("cupsd");
  // Each message names the package to install, for the test's skip message.
  if (cupsd.isEmpty()) return "cupsd is not installed (package cups)";
  if (FindTool("lpadmin").isEmpty()) return "lpadmin is not installed (package cups-client)";
  if (!QFile::exists(kPdfDriver) || !QFile::exists(kPdfBackend)) {
    return "the cups-pdf driver is not installed (package printer-driver-cups-pdf)";
  }
  if (!folder_.isValid()) return "no temporary folder: " + folder_.errorString();
  for (const char* sub : {"spool", "cache", "state", "tmp", "log"}) QDir(folder_.path()).mkdir(sub);

  // Keeps every path the server writes inside the temporary folder, and makes the test's group the
  // SystemGroup so lpadmin may add and remove queues.
  const QString files = QString(
                            "ServerRoot %1\n"
                            "RequestRoot %1/spool\n"
                            "CacheDir %1/cache\n"
                            "StateDir %1/state\n"
                            "TempDir %1/tmp\n"
                            "AccessLog %1/log/access_log\n"
                            "ErrorLog %1/log/error_log\n"
                            "PageLog %1/log/page_log\n"
                            "Printcap %1/printcap\n"
                            "SystemGroup %2\n")
                            .arg(folder_.path(), OwnGroup());
  // Listening on a socket path rather than a port keeps this server apart from any system one; job
  // files and history are preserved so documents and finished jobs can still be read, and the one
  // Location allows every request.
  const QString server = QString(
                             "Listen %1\n"
                             "LogLevel info\n"
                             "PreserveJobFiles Yes\n"
                             "PreserveJobHistory Yes\n"
                             "Browsing No\n"
                             "WebInterface No\n"
                             "<Location />\n"
                             "  Order allow,deny\n"
                             "  Allow all\n"
                             "</Location>\n")
                             .arg(Path("cups.sock"));
  if (!WriteText(Path("cups-files.conf"), files) || !WriteText(Path("cupsd.conf"), server)) {
    return "cannot write the server's configuration in " + folder_.path();
  }

  // Saved before CUPS_SERVER is overwritten, so the destructor can restore or unset it.
  had_previous_server_ = qEnvironmentVariableIsSet("CUPS_SERVER");
  previous_server_ = qgetenv("CUPS_SERVER");
  const QByteArray socket = QFile::encodeName(Path("cups.sock"));
  qputenv("CUPS_SERVER", socket);
  cupsSetServer(socket.constData());  // libcups keeps the server it read first

  cupsd_.setProcessChannelMode(QProcess::MergedChannels);
  // -f keeps cupsd in the foreground as this QProcess's child, so Stop can end it; -c and -s point
  // it at the two files just written.
  cupsd_.start(cupsd, {"-f", "-c", Path("cupsd.conf"), "-s", Path("cups-files.conf")});
  // On failure cupsd's merged output and the error log go into the message, and any process still
  // running is stopped first.
  if (!WaitUntilListening()) {
    const QString output = QString::fromLocal8Bit(cupsd_.readAll());
    Stop();
    return "cupsd did not start: " + output + Log();
  }
  return {};
}

QString PrivatePrintServer::AddQueue() const {
  // Jobs are held, so that nothing prints and each document stays in the spool.
  const QString added =
      Run("lpadmin", {"-p", kQueue, "-E", "-v", "cups-pdf:/", "-P", kPdfDriver, "-o",
                      "job-hold-until-default=indefinite"});
  // lpadmin's error output followed by the server's log, or empty on success.
  return added.isEmpty() ? QString() : added + Log();
}

bool PrivatePrintServer::WaitUntilListening() {
  if (!cupsd_.waitForStarted(kStartMilliseconds)) return false;
  // Polls every 50 ms for up to ten seconds; the socket file can exist before cupsd accepts on it,
  // so a real connection is the test of readiness.
  for (int waited = 0; waited < kStartMilliseconds; waited += 50) {
    if (QFile::exists(Path("cups.sock"))) {
      if (http_t* http = Connect(1000)) {
        httpClose(http);
        return true;
      }
    }
    // Doubles as the pause between tries, and notices a server that gave up.
    if (cupsd_.waitForFinished(50) || cupsd_.state() == QProcess::NotRunning) return false;
  }
  return false;
}

void PrivatePrintServer::Stop() {
  // Returns at once when cupsd never started or has already ended, so the destructor may call it
  // after an explicit Stop.
  if (cupsd_.state() == QProcess::NotRunning) return;
  // SIGTERM first; only a server still running after five seconds is killed.
  cupsd_.terminate();
  if (!cupsd_.waitForFinished(5000)) {
    cupsd_.kill();
    cupsd_.waitForFinished(5000);
  }
}

QString PrivatePrintServer::Run(const QString& program, const QStringList& arguments) const {
  const QString tool = FindTool(program);
  if (tool.isEmpty()) return program + " is not installed";
  QProcess process;
  process.start(tool, arguments);
  // A tool that hangs past 30 seconds is killed and reaped before the call returns.
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    return program + " did not finish";
  }
  // Success needs a normal exit with code 0; otherwise the message carries the tool's error output
  // and exit code.
  if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return {};
  return QString::fromLocal8Bit(process.readAllStandardError()) + " (exit " +
         QString::number(process.exitCode()) + ")";
}

http_t* PrivatePrintServer::Connect(int milliseconds) const {
  const QByteArray socket = QFile::encodeName(Path("cups.sock"));
  // A host name that is a path makes libcups use the Unix domain socket, so the port is ignored;
  // `milliseconds` bounds the wait to connect.
  return httpConnect2(socket.constData(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                      milliseconds, nullptr);
}

std::vector<PrivatePrintServer::Job> PrivatePrintServer::Jobs() const {
  std::vector<Job> found;
  http_t* http = Connect(5000);
  if (http == nullptr) return found;
  cups_job_t* jobs = nullptr;
  // A myjobs value of 0 asks for every user's jobs, and CUPS_WHICHJOBS_ALL includes finished and
  // cancelled ones.
  const int count = cupsGetJobs2(http, &jobs, kQueue, 0, CUPS_WHICHJOBS_ALL);
  for (int i = 0; i < count; ++i) {
    found.push_back({jobs[i].id, QString::fromUtf8(jobs[i].title),
                     Path(QString("spool/d%1-001").arg(jobs[i].id, 5, 10, QChar('0')))});
  }
  cupsFreeJobs(count, jobs);
  httpClose(http);
  return found;
}

QString PrivatePrintServer::JobAttribute(int job, const char* name) const {
  http_t* http = Connect(5000);
  if (http == nullptr) return {};
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  // Names the queue inside the request; the request itself travels over `http`, the private
  // socket.
  const QByteArray queue_uri = QByteArray("ipp://localhost/printers/") + kQueue;
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               queue_uri.constData());
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  // Asks for only the named attribute, so the response carries it alone.
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               name);
  ipp_t* response = cupsDoRequest(http, request, "/");  // takes `request`
  QString value;
  if (ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO)) {
    char text[1024];
    // Formats all of the attribute's values as text, cut to the 1024-byte buffer.
    ippAttributeString(attribute, text, sizeof text);
    value = QString::fromUtf8(text);
  }
  ippDelete(response);
  httpClose(http);
  return value;
}

QString PrivatePrintServer::Log() const {
  QFile log(Path("log/error_log"));
  if (!log.open(QIODevice::ReadOnly)) return {};
  const QByteArray text = log.readAll();
  // Only the last 2000 bytes, the most recent entries, so failure messages stay short.
  return QString::fromLocal8Bit(text.right(2000));
}

}  // namespace vantor::testing
