// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/announcer.h"

#include <QAccessibleInterface>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "toolkit/childlessaccessible.h"

namespace tk {

namespace {
// An object of the window's outermost surface that is never drawn, named
// with the last text it was given.
class UnseenText : public ChildlessAccessible {
 public:
  UnseenText(QWidget* root, QAccessible::Role role) : root_(root), role_(role) {}

  bool isValid() const override { return root_ != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return root_ ? root_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(root_.data());
  }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? said_ : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return role_; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = true;
    state.offscreen = true;
    return state;
  }

  void say(const QString& text) { said_ = text; }

 private:
  QPointer<QWidget> root_;
  QAccessible::Role role_;
  QString said_;
};

UnseenText* unseenText(QWidget& root, QAccessible::Id& id, QAccessible::Role role,
                       const QString& text) {
  if (id == 0) {
    id = QAccessible::registerAccessibleInterface(new UnseenText(&root, role));
  }
  auto* unseen = static_cast<UnseenText*>(QAccessible::accessibleInterface(id));
  unseen->say(text);
  return unseen;
}

}  // namespace

// Kept whether or not a screen reader listens now: one that starts later
// finds what the window said last.
void announce(QWidget& root, QAccessible::Id& announcer, const QString& text) {
  UnseenText* notification = unseenText(root, announcer, QAccessible::Notification, text);
  // A screen reader may keep the name it read last of the same object.
  QAccessibleEvent named(notification, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
  QAccessibleEvent shown(notification, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

void setPrelude(QWidget& root, QAccessible::Id& prelude, const QString& text) {
  UnseenText* label = unseenText(root, prelude, QAccessible::StaticText, text);
  QAccessibleEvent named(label, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
}

QString asSentences(const QStringList& texts) {
  QStringList sentences;
  for (const QString& text : texts) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
      continue;
    }
    const QChar last = trimmed.back();
    const bool ends = last == QLatin1Char('.') || last == QLatin1Char('?') ||
                      last == QLatin1Char('!') || last == QLatin1Char(':');
    sentences << (ends ? trimmed : trimmed + QLatin1Char('.'));
  }
  return sentences.join(QLatin1Char(' '));
}

}  // namespace tk
