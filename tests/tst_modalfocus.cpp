// SPDX-License-Identifier: GPL-3.0-or-later
#include <xcb/xcb.h>

#include <QTest>
#include <QTimer>
#include <QWindow>

#include "toolkit/modalfocus.h"

#include "tests/toolkitfixture.h"

using namespace fixture;

// Under X11 the keyboard focus that the window manager gives a window
// blocked by a modal window goes on to the modal window. The X server's
// events are made here, as it sends them; offscreen, the focus given is
// only noted.
class TestModalFocus : public QObject {
  Q_OBJECT

 private slots:
  void focusOfTheBlockedWindowGoesToTheModalOne_data();
  void focusOfTheBlockedWindowGoesToTheModalOne();
  void focusStaysWhereNoModalWindowBlocks();
};

namespace {
enum class To { Owner, Modal };

xcb_focus_in_event_t focusEvent(quint8 type, WId window, quint8 mode, quint8 detail) {
  xcb_focus_in_event_t event{};
  event.response_type = type;
  event.event = xcb_window_t(window);
  event.mode = mode;
  event.detail = detail;
  return event;
}
}  // namespace

void TestModalFocus::focusOfTheBlockedWindowGoesToTheModalOne_data() {
  QTest::addColumn<QByteArray>("eventType");
  QTest::addColumn<int>("type");
  QTest::addColumn<To>("to");
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("detail");
  QTest::addColumn<bool>("minimised");
  QTest::addColumn<bool>("handedOn");
  const QByteArray xcb = "xcb_generic_event_t";
  // The window manager gives the focus, as it does after a click; the
  // server marks the event it sends (the top bit of the type) as sent.
  QTest::newRow("given") << xcb << int(XCB_FOCUS_IN) << To::Owner << int(XCB_NOTIFY_MODE_NORMAL)
                         << int(XCB_NOTIFY_DETAIL_NONLINEAR) << false << true;
  QTest::newRow("given, sent") << xcb << int(XCB_FOCUS_IN | 0x80) << To::Owner
                               << int(XCB_NOTIFY_MODE_NORMAL) << int(XCB_NOTIFY_DETAIL_NONLINEAR)
                               << false << true;
  QTest::newRow("given while the keyboard is grabbed")
      << xcb << int(XCB_FOCUS_IN) << To::Owner << int(XCB_NOTIFY_MODE_WHILE_GRABBED)
      << int(XCB_NOTIFY_DETAIL_ANCESTOR) << false << true;
  QTest::newRow("from a window inside")
      << xcb << int(XCB_FOCUS_IN) << To::Owner << int(XCB_NOTIFY_MODE_NORMAL)
      << int(XCB_NOTIFY_DETAIL_VIRTUAL) << false << true;
  // A grab of the keyboard (a menu's, the window manager's) that ends gives
  // the focus back for the while only; where the pointer is tells nothing.
  QTest::newRow("a grab ends") << xcb << int(XCB_FOCUS_IN) << To::Owner
                               << int(XCB_NOTIFY_MODE_UNGRAB) << int(XCB_NOTIFY_DETAIL_NONLINEAR)
                               << false << false;
  QTest::newRow("a grab begins") << xcb << int(XCB_FOCUS_IN) << To::Owner
                                 << int(XCB_NOTIFY_MODE_GRAB) << int(XCB_NOTIFY_DETAIL_NONLINEAR)
                                 << false << false;
  QTest::newRow("under the pointer")
      << xcb << int(XCB_FOCUS_IN) << To::Owner << int(XCB_NOTIFY_MODE_NORMAL)
      << int(XCB_NOTIFY_DETAIL_POINTER) << false << false;
  QTest::newRow("to a window inside")
      << xcb << int(XCB_FOCUS_IN) << To::Owner << int(XCB_NOTIFY_MODE_NORMAL)
      << int(XCB_NOTIFY_DETAIL_INFERIOR) << false << false;
  QTest::newRow("the focus goes") << xcb << int(XCB_FOCUS_OUT) << To::Owner
                                  << int(XCB_NOTIFY_MODE_NORMAL) << int(XCB_NOTIFY_DETAIL_NONLINEAR)
                                  << false << false;
  QTest::newRow("another event") << xcb << int(XCB_PROPERTY_NOTIFY) << To::Owner
                                 << int(XCB_NOTIFY_MODE_NORMAL) << int(XCB_NOTIFY_DETAIL_NONLINEAR)
                                 << false << false;
  QTest::newRow("another platform")
      << QByteArray("windows_generic_MSG") << int(XCB_FOCUS_IN) << To::Owner
      << int(XCB_NOTIFY_MODE_NORMAL) << int(XCB_NOTIFY_DETAIL_NONLINEAR) << false << false;
  QTest::newRow("the modal window's own")
      << xcb << int(XCB_FOCUS_IN) << To::Modal << int(XCB_NOTIFY_MODE_NORMAL)
      << int(XCB_NOTIFY_DETAIL_NONLINEAR) << false << false;
  // A minimised window cannot take the focus; it is brought back first.
  QTest::newRow("the modal window minimised")
      << xcb << int(XCB_FOCUS_IN) << To::Owner << int(XCB_NOTIFY_MODE_NORMAL)
      << int(XCB_NOTIFY_DETAIL_NONLINEAR) << true << false;
}

void TestModalFocus::focusOfTheBlockedWindowGoesToTheModalOne() {
  QFETCH(QByteArray, eventType);
  QFETCH(int, type);
  QFETCH(To, to);
  QFETCH(int, mode);
  QFETCH(int, detail);
  QFETCH(bool, minimised);
  QFETCH(bool, handedOn);
  tk::Form owner(formDesign());
  owner.show();
  QVERIFY(QTest::qWaitForWindowExposed(owner.widget()));
  QList<WId> given;
  tk::ModalFocus focus(owner.widget(), [&](WId window) { given << window; });
  tk::Form form(formDesign());
  WId modal = 0;
  QTimer::singleShot(20, [&] {
    modal = form.widget()->windowHandle()->winId();
    if (minimised) {
      form.widget()->setWindowState(Qt::WindowMinimized);
    }
    const WId window = to == To::Owner ? owner.widget()->windowHandle()->winId() : modal;
    xcb_focus_in_event_t event = focusEvent(quint8(type), window, quint8(mode), quint8(detail));
    QVERIFY(!focus.nativeEventFilter(eventType, &event, nullptr));
    form.unload();
  });
  form.showModal(&owner);
  QVERIFY(modal != 0);
  QCOMPARE(given, handedOn ? QList<WId>{modal} : QList<WId>{});
}

// With no modal window shown, or once it is closed, the window keeps the
// focus it is given.
void TestModalFocus::focusStaysWhereNoModalWindowBlocks() {
  tk::Form owner(formDesign());
  owner.show();
  QVERIFY(QTest::qWaitForWindowExposed(owner.widget()));
  QList<WId> given;
  tk::ModalFocus focus(owner.widget(), [&](WId window) { given << window; });
  const WId window = owner.widget()->windowHandle()->winId();
  xcb_focus_in_event_t event =
      focusEvent(XCB_FOCUS_IN, window, XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_NONLINEAR);
  QVERIFY(!focus.nativeEventFilter("xcb_generic_event_t", &event, nullptr));
  tk::Form form(formDesign());
  QTimer::singleShot(20, [&] { form.unload(); });
  form.showModal(&owner);
  QVERIFY(!focus.nativeEventFilter("xcb_generic_event_t", &event, nullptr));
  QCOMPARE(given, QList<WId>{});
}

QTEST_MAIN(TestModalFocus)
#include "tst_modalfocus.moc"
