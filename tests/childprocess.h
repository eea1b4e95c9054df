// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// Ways out of the game end the whole process, so they are tried in a child:
// the test program runs itself again with the scenario's name in the
// environment variable `variable`, and the parent looks at how it ended.
namespace child {

struct Ending {
  bool finished = false;  // within the time allowed
  QProcess::ExitStatus status = QProcess::CrashExit;
  int code = -1;
  QString out;
  QString err;
};

inline Ending run(const char* variable, const QString& scenario, int timeoutMs = 10000) {
  QProcess process;
  const QTemporaryDir runtime;  // Qt wants one, and says so on stderr otherwise
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(variable), scenario);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  process.setProcessEnvironment(environment);
  process.start(QCoreApplication::applicationFilePath(), {});
  Ending ending;
  ending.finished = process.waitForFinished(timeoutMs);
  if (!ending.finished) {
    process.kill();
    process.waitForFinished();
  }
  ending.status = process.exitStatus();
  ending.code = process.exitCode();
  ending.out = QString::fromUtf8(process.readAllStandardOutput());
  ending.err = QString::fromUtf8(process.readAllStandardError());
  return ending;
}

}  // namespace child
