/*
 * Runs the pdftotext found on the search path with "-" as its output file, so the text arrives on
 * standard output; a missing tool, or a run still going after 30 seconds, gives empty text.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QStandardPaths>

namespace vorb::test {

bool HavePdfToText() { return !QStandardPaths::findExecutable("pdftotext").isEmpty(); }

QString PdfText(const QString& pdf, bool layout) {
  const QString tool = QStandardPaths::findExecutable("pdftotext");
  if (tool.isEmpty()) return {};
  QStringList args;
  if (layout) args << "-layout";
  args << pdf << "-";
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace vorb::test
