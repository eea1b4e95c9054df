// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/startwatch.h"

#include <unistd.h>

#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace tk {

namespace {
StartWatch* current = nullptr;
}

StartWatch::StartWatch(std::function<void(const StartFailure&)> failed)
    : failed_(std::move(failed)) {
  current = this;
  before_ = qInstallMessageHandler(&StartWatch::handle);
  std::fflush(stderr);
  caught_ = std::tmpfile();
  standardError_ = caught_ ? ::dup(STDERR_FILENO) : -1;
  if (standardError_ < 0 || ::dup2(::fileno(caught_), STDERR_FILENO) < 0) {
    giveBackStandardError(false);
  }
}

StartWatch::~StartWatch() {
  done();
}

void StartWatch::done() {
  if (!watching_) {
    return;
  }
  watching_ = false;
  giveBackStandardError(true);
  qInstallMessageHandler(before_);
  current = nullptr;
  for (const Held& held : held_) {
    const QMessageLogContext context(held.file.isNull() ? nullptr : held.file.constData(),
                                     held.line,
                                     held.function.isNull() ? nullptr : held.function.constData(),
                                     held.category.isNull() ? nullptr : held.category.constData());
    qt_message_output(held.type, context, held.text);
  }
  held_.clear();
}

void StartWatch::giveBackStandardError(bool replay) {
  std::fflush(stderr);
  if (standardError_ >= 0) {
    ::dup2(standardError_, STDERR_FILENO);
    ::close(standardError_);
    standardError_ = -1;
    if (replay) {
      std::rewind(caught_);
      char buffer[4096];
      for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, caught_)) > 0;) {
        std::fwrite(buffer, 1, got, stderr);
      }
      std::fflush(stderr);
    }
  }
  if (caught_) {
    std::fclose(caught_);
    caught_ = nullptr;
  }
}

// Qt's messages are not translated, so their words are read as Qt writes
// them: a plugin name it has no plugin for is "not found", one whose plugin
// could not start is "not loaded, even though it was found".
StartFailure StartWatch::failure(const QString& fatal) const {
  StartFailure failure;
  for (const Held& held : held_) {
    if (held.category == "qt.qpa.plugin" &&
        held.text.startsWith(QLatin1String("Could not find the Qt platform plugin"))) {
      failure.unknownPlatform = held.text;
    }
  }
  if (!failure.unknownPlatform.isEmpty()) {
    for (const QString& line : fatal.split(QLatin1Char('\n'))) {
      if (line.startsWith(QLatin1String("Available platform plugins are:"))) {
        failure.unknownPlatform += QStringLiteral(". ") + line;
      }
    }
  }
  return failure;
}

void StartWatch::handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (!current) {
    return;
  }
  if (type == QtFatalMsg) {
    // Qt ends here when no platform plugin could start; of what was said on
    // the way only the reason is of use to the one who started the game.
    current->giveBackStandardError(false);
    if (current->failed_) {
      current->failed_(current->failure(text));
    }
    std::fflush(nullptr);
    std::_Exit(1);
  }
  current->held_.push_back({type, QByteArray(context.file), QByteArray(context.function),
                            QByteArray(context.category), context.line, text});
}

}  // namespace tk
