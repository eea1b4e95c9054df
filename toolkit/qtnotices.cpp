// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qtnotices.h"

#include <QString>
#include <QtGlobal>
#include <cstring>

namespace tk {

namespace {
// Puts a filter in front of Qt's message handler: warnings that match a table entry are dropped,
// and the rest go to the handler that was there before.
struct Notice {
  const char* category;
  const char* words;  // found anywhere in the message
};

constexpr Notice kKeptBack[] = {
    {"qt.accessibility.atspi", "Could not find accessible on path"},
    {"qt.accessibility.atspi", "Subscription string not handled"},
    {"qt.qpa.wayland.textinput", "Got leave event for surface 0x0"},
};

QtMessageHandler qtsOwn = nullptr;

void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && context.category) {
    for (const Notice& notice : kKeptBack) {
      // The category must match exactly, so the same words from elsewhere still get through.
      if (std::strcmp(context.category, notice.category) == 0 &&
          message.contains(QLatin1String(notice.words))) {
        return;
      }
    }
  }
  qtsOwn(type, context, message);
}
}  // namespace

void keepQtNoticesOffStandardError() {
  // A second installation would return filter itself, which would then call itself without end.
  if (!qtsOwn) {
    qtsOwn = qInstallMessageHandler(filter);
  }
}

}  // namespace tk
