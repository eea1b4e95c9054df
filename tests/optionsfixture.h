#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "game/contarelle.h"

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
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == QLatin1String("OpzioniContarelle") && window->isVisible()) {
        dialog.window = window;
      }
    }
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
  window.mnuOpzioni.action()->trigger();
  // A command that opened nothing returns at once, before the timer.
  start.stop();
  return shown;
}
