// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "game/contarelle.h"
#include "tests/place.h"
#include "tests/shownwindows.h"

// The options dialog as its user meets it: found among the windows by its
// name, its controls by theirs.
struct OptionsDialog {
  QWidget* window = nullptr;
  QLineEdit* TxtNMax = nullptr;
  QLineEdit* TxtVel = nullptr;
  QLineEdit* TxtMaxTab = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

  static OptionsDialog showing() {
    OptionsDialog dialog;
    const QList<QWidget*> found = shown::windowsNamed(QLatin1String("OpzioniContarelle"));
    dialog.window = found.isEmpty() ? nullptr : found.last();
    if (dialog.window) {
      dialog.TxtNMax = dialog.window->findChild<QLineEdit*>(QStringLiteral("TxtNMax"));
      dialog.TxtVel = dialog.window->findChild<QLineEdit*>(QStringLiteral("TxtVel"));
      dialog.TxtMaxTab = dialog.window->findChild<QLineEdit*>(QStringLiteral("TxtMaxTab"));
      dialog.Command1 = dialog.window->findChild<QPushButton*>(QStringLiteral("Command1"));
      dialog.Command2 = dialog.window->findChild<QPushButton*>(QStringLiteral("Command2"));
    }
    return dialog;
  }

  bool isOpen() const { return window && window->isVisible(); }

  // The text typed over the whole box; an empty text empties it.
  static void type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (text.isEmpty()) {
      QTest::keyClick(box, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(box, text);
    }
  }
};

// What one message box showed before it was answered with its OK button.
struct Message {
  QString text;
  QString caption;
  int buttons = 0;
  QMessageBox::Icon icon = QMessageBox::Information;
  bool modal = false;
};

// Does `action` and answers every message box it opens with OK; returns what
// they showed, in order.
inline QList<Message> answeringMessages(const std::function<void()>& action) {
  QList<Message> messages;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      return;
    }
    messages.append(
        {box->text(), box->windowTitle(), int(box->buttons().size()), box->icon(), box->isModal()});
    box->button(QMessageBox::Ok)->click();
  });
  watch.start();
  action();
  watch.stop();
  return messages;
}

// Chooses File > Opzioni and lets `user` act on the dialog from inside its
// modal show. Returns false if no dialog came up. A dialog that `user` left
// open is closed, and reported as left open.
inline bool withOptions(Contarelle& window, const std::function<void(OptionsDialog&)>& user,
                        bool* leftOpen = nullptr) {
  bool shown = false;
  QTimer start;
  start.setSingleShot(true);
  QObject::connect(&start, &QTimer::timeout, [&] {
    OptionsDialog dialog = OptionsDialog::showing();
    if (!dialog.isOpen()) {
      return;
    }
    shown = true;
    user(dialog);
    const bool open = dialog.isOpen();
    if (leftOpen) {
      *leftOpen = open;
    }
    if (open) {
      dialog.window->close();
    }
  });
  start.start(0);
  place::choose(window.mnuOpzioni);
  // A command that opened nothing returns at once, before the timer.
  start.stop();
  return shown;
}

// The four messages of the dialog.
inline const QString kVelNotANumber =
    QStringLiteral("La velocità deve essere un numero compreso tra 10 e 900!!!");
inline const QString kVelOutOfRange =
    QStringLiteral("La velocità deve essere compresa tra 10 e 900!!!");
inline const QString kNmaxWrong = QStringLiteral("Tobbo riesce ad avere tra 2 e 99 pensieri!!!");
inline const QString kMaxTabWrong =
    QStringLiteral("Tobbo conosce al max la contarella del 1000!!!");

// Regional settings with the comma, and with the dot, as decimal separator.
inline const QLocale kItalian(QLocale::Italian, QLocale::Italy);
inline const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

inline QLineEdit* boxNamed(OptionsDialog& dialog, const QString& name) {
  return dialog.window->findChild<QLineEdit*>(name);
}

inline QStringList texts(const QList<Message>& messages) {
  QStringList list;
  for (const Message& message : messages) {
    list << message.text;
  }
  return list;
}

// The settings as the window holds them: each value and whether it is a text.
struct Settings {
  QString vel;
  bool velIsText;
  QString nmax;
  bool nmaxIsText;
  int maxTab;
  bool operator==(const Settings&) const = default;
};

inline Settings settingsOf(const Contarelle& w) {
  return {w.Vel.toText(), w.Vel.isText(), w.Nmax.toText(), w.Nmax.isText(), w.MaxTab};
}

inline const Settings kDefaults{QStringLiteral("100"), false, QStringLiteral("7"), false, 10};

namespace QTest {
template <>
inline char* toString(const Settings& s) {
  return qstrdup(QStringLiteral("Vel %1%2, Nmax %3%4, MaxTab %5")
                     .arg(s.vel, s.velIsText ? QStringLiteral(" (text)") : QString(), s.nmax,
                          s.nmaxIsText ? QStringLiteral(" (text)") : QString())
                     .arg(s.maxTab)
                     .toUtf8()
                     .constData());
}
}  // namespace QTest
