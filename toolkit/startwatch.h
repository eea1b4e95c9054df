// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <functional>
#include <vector>

namespace tk {

// Why the window system could not start, as Qt told it.
struct StartFailure {
  // Qt's own words when it has no platform plugin of the name asked for
  // (-platform, QT_QPA_PLATFORM), with the names of those it has; empty when
  // the plugin was there but could use no display.
  QString unknownPlatform;
};

// Watches the start of the window system while the application object is
// made. What Qt and the libraries below it say meanwhile, through Qt's
// messages or straight on standard error, is held back and handed on
// afterwards; if the window system cannot start (Qt would abort), all of it
// is dropped, `failed` is told what failed and says it in its own words, and
// the program ends at once with status 1, without a core dump.
class StartWatch {
 public:
  explicit StartWatch(std::function<void(const StartFailure&)> failed);
  ~StartWatch();
  StartWatch(const StartWatch&) = delete;
  StartWatch& operator=(const StartWatch&) = delete;

  // The window system has started: the messages held back are handed on.
  void done();

 private:
  struct Held {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
  };
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
  StartFailure failure(const QString& fatal) const;
  void giveBackStandardError(bool replay);

  std::function<void(const StartFailure&)> failed_;
  QtMessageHandler before_ = nullptr;
  std::vector<Held> held_;
  bool watching_ = true;
  int standardError_ = -1;       // the real one, while a file takes its place
  std::FILE* caught_ = nullptr;  // what was written on it meanwhile
};

}  // namespace tk
