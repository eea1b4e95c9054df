// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A top-level window made from its design, with its Load, Resize and Unload events.

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "toolkit/colour.h"
#include "toolkit/container.h"
#include "toolkit/focusorder.h"
#include "toolkit/placement.h"
#include "toolkit/surface.h"

class QEventLoop;
class QMenuBar;
class QWidget;

namespace tk {

class Surface;

enum class BorderStyle {
  Sizable,      // title bar, system menu, minimise and maximise boxes
  FixedSingle,  // not resizable; close button only
};

struct FormDesign {
  QString name{};
  QString caption{};
  OleColour backColour = 0x8000000F;
  float clientWidth = 0;  // twips, below the menu bar and inside the frame
  float clientHeight = 0;
  BorderStyle border = BorderStyle::Sizable;
  QString icon{};  // resource path of an SVG icon; empty: the application's
};

class FormWidget;

// A top-level window. It is created hidden with its design; Load is raised
// once, before it is first shown; Resize when it is first shown and after
// every change of its size; Unload when the user closes it.
class Form : public Container {
 public:
  explicit Form(const FormDesign& design);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  QWidget* widget() const;
  Surface* host() const override;
  QMenuBar* menuBar();
  // The drawn controls that take the keyboard focus, and their order.
  void setFocusOrder(FocusOrder order);

  void load();
  void show();  // modeless, centred on the screen
  // Centred, and kept by the window system above the window that opens it,
  // the owner; returns once the window is gone.
  void showModal(const Form* owner = nullptr);
  void unload();  // closes the window without raising Unload

  // Outer size in twips: frame, title bar and menu bar included.
  float Width() const;
  float Height() const;
  // Resizes the window to the outer size nearest the one given in twips,
  // keeping its frame as it stands.
  void setOuterSize(float width, float height);

  // Says the text to a screen reader as an announcement of the window,
  // nothing drawn; a window not active yet says it once it is.
  void say(const QString& text);

  std::function<void()> onLoad;
  std::function<void()> onResize;
  std::function<void(bool& cancel)> onUnload;
  std::function<void()> onClick;
  // A key that no control of the window takes, and its modifiers.
  std::function<void(int key, Qt::KeyboardModifiers modifiers)> onKeyDown;
  // Text typed in one go that begins the name of no control of the focus
  // order.
  std::function<void(const QString& typed)> onNotFound;

 private:
  friend class FormWidget;
  void prepareFirstShow();
  void keepAbove(const Form* owner);
  void frameShown();
  void outerSizeMayHaveChanged();
  void windowStateChanged();
  void raiseResize();
  void closed();
  void activated();

  std::unique_ptr<FormWidget> widget_;
  Placement placement_;
  QPointer<QEventLoop> modalLoop_;
  QString toSay_;  // said once the window is active
  bool loaded_ = false;
  bool shown_ = false;
};

}  // namespace tk
