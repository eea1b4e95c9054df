// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt writes on standard error: the few notices about other programs'
// requests are kept back, everything else goes on as Qt would write it.
#include <QLoggingCategory>
#include <QTest>

#include "toolkit/qtnotices.h"

namespace {
QStringList written;

void record(QtMsgType, const QMessageLogContext& context, const QString& message) {
  written << QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
}
}  // namespace

class TestQtNotices : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // What the filter hands on reaches the recorder, in Qt's place.
    qInstallMessageHandler(record);
    tk::keepQtNoticesOffStandardError();
    // The bridge's debug output, as someone who looks into it turns it on.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.atspi.debug=true"));
  }
  void init() { written.clear(); }
  void keptBackOrWritten_data();
  void keptBackOrWritten();
};

void TestQtNotices::keptBackOrWritten_data() {
  QTest::addColumn<QString>("category");
  QTest::addColumn<bool>("warning");  // else a message of the debug output
  QTest::addColumn<QString>("message");
  QTest::addColumn<bool>("written");
  const QString bridge = QStringLiteral("qt.accessibility.atspi");
  QTest::newRow("an object asked for once it has gone")
      << bridge << true
      << "Could not find accessible on path: \"/org/a11y/atspi/accessible/2147483672\"" << false;
  QTest::newRow("an event the bridge does not know")
      << bridge << true << "Subscription string not handled: \"Window:Destroy:\"" << false;
  QTest::newRow("the keyboard leaving a window that has gone")
      << "qt.qpa.wayland.textinput" << true
      << "virtual void QtWaylandClient::QWaylandTextInputv3::zwp_text_input_v3_leave(wl_surface*) "
         "Got leave event for surface 0x0 focused surface 0x7f9368015030"
      << false;
  QTest::newRow("another warning of the bridge")
      << bridge << true << "Could not register with the accessibility bus" << true;
  QTest::newRow("the same words in another category")
      << "qt.qpa.xcb" << true << "Could not find accessible on path: \"/x\"" << true;
  QTest::newRow("the keyboard leaving a window that is still there")
      << "qt.qpa.wayland.textinput" << true
      << "Got leave event for surface 0x55d0 focused surface 0x7f93" << true;
  QTest::newRow("the bridge's debug output")
      << bridge << false << "Could not find accessible on path: \"/y\"" << true;
}

void TestQtNotices::keptBackOrWritten() {
  QFETCH(QString, category);
  QFETCH(bool, warning);
  QFETCH(QString, message);
  QFETCH(bool, written);
  const QByteArray name = category.toLatin1();
  QLoggingCategory logging(name.constData(), QtDebugMsg);
  if (warning) {
    qCWarning(logging).noquote() << message;
  } else {
    qCDebug(logging).noquote() << message;
  }
  QCOMPARE(::written,
           written ? QStringList{category + QStringLiteral(": ") + message} : QStringList{});
}

QTEST_GUILESS_MAIN(TestQtNotices)
#include "tst_qtnotices.moc"
