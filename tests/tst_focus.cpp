// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard focus of a window at the toolkit's own floor, on a bare form
// without the game: where the focus goes when the focused control goes in
// its own click, and which group Tab walks when the first one hides.
#include <QTest>

#include "tests/paintwatch.h"
#include "tests/toolkitfixture.h"
#include "toolkit/focusorder.h"
#include "toolkit/keyboardfocus.h"
#include "toolkit/label.h"
#include "toolkit/ring.h"

namespace {
using fixture::formDesign;

tk::LabelDesign word(const QString& name, float left, float top) {
  tk::LabelDesign design = fixture::labelDesign(name, true);
  design.name = name;
  design.box = {left, top, 1500, 600};
  return design;
}

bool showActive(tk::Form& form) {
  form.show();
  form.widget()->activateWindow();
  return QTest::qWaitForWindowActive(form.widget());
}

void press(tk::Form& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(form.widget()->windowHandle(), key, modifiers);
}
}  // namespace

class TestFocus : public QObject {
  Q_OBJECT

 private slots:
  void withdrawnInItsOwnClickHandsTheFocusOn();
  void tabWalksTheNextGroupWhenTheFirstHides();
};

// Space on the focused label raises its Click, which takes the label away:
// while the handler runs the focus waits, and once the event is over it
// goes to the next control, with the ring, and the old ring's place is
// painted again.
void TestFocus::withdrawnInItsOwnClickHandsTheFocusOn() {
  tk::Form form(formDesign());
  tk::Label first(form, word(QStringLiteral("Uno"), 300, 450));
  tk::Label second(form, word(QStringLiteral("Due"), 300, 1800));
  const tk::Drawn* focusedInside = &first;
  first.onClick = [&] {
    first.withdraw();
    focusedInside = tk::KeyboardFocus::of(*form.host())->focused();
  };
  second.onClick = [] {};
  form.setFocusOrder(tk::FocusOrder().group({&first, &second}));
  QVERIFY(showActive(form));
  const tk::KeyboardFocus& keys = *tk::KeyboardFocus::of(*form.host());
  QCOMPARE(keys.focused(), &first);
  const QRect oldRing = tk::ring::around(first.geometry());

  PaintWatch watch(form.host());
  press(form, Qt::Key_Space);
  QCOMPARE(focusedInside, nullptr);
  QTRY_COMPARE(keys.focused(), &second);
  QCOMPARE(keys.ringed(), &second);
  QTRY_VERIFY((QRegion(oldRing) - watch.painted).isEmpty());
}

// The focus goes round the first group with a control that can take it:
// once the first group hides, Tab walks the second, and the first again
// once it shows.
void TestFocus::tabWalksTheNextGroupWhenTheFirstHides() {
  tk::Form form(formDesign());
  tk::Label yes(form, word(QStringLiteral("SI"), 300, 450));
  tk::Label no(form, word(QStringLiteral("NO"), 2300, 450));
  tk::Label one(form, word(QStringLiteral("Uno"), 300, 1800));
  tk::Label two(form, word(QStringLiteral("Due"), 2300, 1800));
  for (tk::Label* label : {&yes, &no, &one, &two}) {
    label->onClick = [] {};
  }
  form.setFocusOrder(tk::FocusOrder().group({&yes, &no}).group({&one, &two}));
  QVERIFY(showActive(form));
  const tk::KeyboardFocus& keys = *tk::KeyboardFocus::of(*form.host());
  QCOMPARE(keys.focused(), &yes);
  press(form, Qt::Key_Tab);
  QCOMPARE(keys.focused(), &no);

  yes.setVisible(false);
  no.setVisible(false);
  QTRY_COMPARE(keys.focused(), &one);
  press(form, Qt::Key_Tab);
  QCOMPARE(keys.focused(), &two);
  press(form, Qt::Key_Tab);
  QCOMPARE(keys.focused(), &one);
  press(form, Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(keys.focused(), &two);

  yes.setVisible(true);
  no.setVisible(true);
  QTRY_COMPARE(keys.focused(), &yes);
  press(form, Qt::Key_Tab);
  QCOMPARE(keys.focused(), &no);
}

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
