// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "toolkit/accessibility.h"
#include "toolkit/border.h"
#include "toolkit/buttonkeys.h"
#include "toolkit/keyboardfocus.h"
#include "toolkit/menukeys.h"
#include "toolkit/surface.h"
#include "toolkit/svgicon.h"
#include "toolkit/titlebar.h"
#include "toolkit/twips.h"
#include "toolkit/windowties.h"

namespace tk {

class FormWidget : public QWidget {
 public:
  FormWidget(Form& form, const FormDesign& design) : form_(form) {
    markAsWindow(this);
    setObjectName(design.name);
    setWindowTitle(design.caption);
    if (!design.icon.isEmpty()) {
      setWindowIcon(svgWindowIcon(design.icon));
    }
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(design.backColour));
    setPalette(palette);
    setAutoFillBackground(true);

    new ButtonKeys(this);
    client_ = new Surface(this);
    // The window's services: the pointer tracker now, the keyboard focus
    // once the window gives its focus order.
    client_->trackPointer();
    client_->setObjectName(QStringLiteral("client"));
    // Screen readers announce every object by name, the window's inside too.
    client_->setAccessibleName(design.caption);
    client_->onClick = [this] {
      if (form_.onClick) {
        form_.onClick();
      }
    };
    client_->answersClick = [this] { return bool(form_.onClick); };

    clientSize_ = pixelBox(0, 0, design.clientWidth, design.clientHeight).size();
    fixedSize_ = design.border == BorderStyle::FixedSingle;
    if (fixedSize_ && TitleBar::wanted()) {
      // Qt's own frame on Wayland has minimise and maximise buttons whatever
      // the window's flags say: a fixed window draws a title bar of its own.
      setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
      bordered_ = true;
      title_ = new TitleBar(this);
    } else if (fixedSize_) {
      setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowCloseButtonHint);
    }
    new WindowTies(this, fixedSize_, [this] { frameMayHaveChanged(); });
    fitToClient();
  }

  QMenuBar* menuBar() {
    if (!bar_) {
      bar_ = new QMenuBar(this);
      bar_->setObjectName(QStringLiteral("menuBar"));
      bar_->setAccessibleName(QStringLiteral("Menu"));
      // Alt and F10 take the menu bar, as on the desktop.
      new MenuKeys(this, bar_);
    }
    return bar_;
  }

  int titleHeight() const { return title_ ? TitleBar::heightInPixels() : 0; }
  int borderWidth() const { return bordered_ ? Border::widthInPixels() : 0; }

  void fitToClient() {
    const int barHeight = bar_ ? bar_->sizeHint().height() : 0;
    const int edges = 2 * borderWidth();
    const QSize size(clientSize_.width() + edges,
                     clientSize_.height() + titleHeight() + barHeight + edges);
    if (fixedSize_) {
      setFixedSize(size);
    } else {
      resize(size);
    }
    layoutChildren();
  }

  void layoutChildren() {
    const QRect inside =
        rect().adjusted(borderWidth(), borderWidth(), -borderWidth(), -borderWidth());
    const int top = inside.top() + titleHeight();
    const int barHeight = bar_ ? bar_->sizeHint().height() : 0;
    if (title_) {
      title_->setGeometry(inside.left(), inside.top(), inside.width(), titleHeight());
    }
    if (bar_) {
      bar_->setGeometry(inside.left(), top, inside.width(), barHeight);
    }
    client_->setGeometry(inside.left(), top + barHeight, inside.width(),
                         std::max(0, inside.bottom() + 1 - top - barHeight));
  }

  Surface* client() const { return client_; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    layoutChildren();
    form_.outerSizeMayHaveChanged();
    // The first of these comes as the window is being shown, before it is
    // mapped and painted.
    client_->drawAhead();
  }

  void paintEvent(QPaintEvent*) override {
    if (bordered_) {
      QPainter painter(this);
      // The desktop's colours, as its other frames have, not the window's.
      Border::paint(painter, rect(), QApplication::palette());
    }
  }

  // A window manager that decorates the window tells its frame only once the
  // window is mapped, and moves the window when it does.
  void moveEvent(QMoveEvent* event) override {
    QWidget::moveEvent(event);
    form_.outerSizeMayHaveChanged();
  }

  void frameMayHaveChanged() {
    if (isVisible()) {
      form_.outerSizeMayHaveChanged();
    }
  }

  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
      form_.windowStateChanged();
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
      form_.activated();
    }
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (!form_.onKeyDown) {
      QWidget::keyPressEvent(event);
      return;
    }
    form_.onKeyDown(event->key(), event->modifiers() & ~Qt::KeypadModifier);
    event->accept();
  }

  void closeEvent(QCloseEvent* event) override {
    bool cancel = false;
    if (form_.onUnload) {
      form_.onUnload(cancel);
    }
    if (cancel) {
      event->ignore();
      return;
    }
    event->accept();
    form_.closed();
  }

 private:
  Form& form_;
  Surface* client_ = nullptr;
  TitleBar* title_ = nullptr;  // only where the window draws its own frame
  bool bordered_ = false;      // likewise
  QMenuBar* bar_ = nullptr;
  QSize clientSize_;
  bool fixedSize_ = false;
};

Form::Form(const FormDesign& design)
    : widget_(std::make_unique<FormWidget>(*this, design)), placement_(*widget_) {}

Form::~Form() = default;

QWidget* Form::widget() const {
  return widget_.get();
}

Surface* Form::host() const {
  return widget_->client();
}

QMenuBar* Form::menuBar() {
  return widget_->menuBar();
}

// The window's keyboard focus, made here, when the window says which
// controls take it.
void Form::setFocusOrder(FocusOrder order) {
  KeyboardFocus* keys = KeyboardFocus::of(*host());
  if (!keys) {
    auto made = std::make_unique<KeyboardFocus>(*host()->root());
    keys = made.get();
    host()->setFocusService(std::move(made));
  }
  keys->onNotFound = [this](const QString& typed) {
    if (onNotFound) {
      onNotFound(typed);
    }
  };
  keys->setOrder(std::move(order));
}

void Form::say(const QString& text) {
  if (widget_->isActiveWindow()) {
    host()->say(text);
  } else {
    toSay_ = text;
  }
}

// A screen reader first tells of the window that became active: what the
// window says comes after, once the activation has been told.
void Form::activated() {
  if (toSay_.isEmpty()) {
    return;
  }
  QTimer::singleShot(0, widget_.get(), [this] {
    if (!toSay_.isEmpty() && widget_->isActiveWindow()) {
      host()->say(std::exchange(toSay_, QString()));
    }
  });
}

void Form::load() {
  if (loaded_) {
    return;
  }
  loaded_ = true;
  if (onLoad) {
    onLoad();
  }
}

void Form::show() {
  load();
  prepareFirstShow();
  placement_.centreOnScreen();
  widget_->show();
  frameShown();
}

void Form::showModal(const Form* owner) {
  load();
  widget_->setWindowModality(Qt::ApplicationModal);
  keepAbove(owner);
  prepareFirstShow();
  placement_.placeOnce(owner ? &owner->placement_ : nullptr);
  widget_->show();
  frameShown();
  QEventLoop loop;
  modalLoop_ = &loop;
  loop.exec(QEventLoop::DialogExec);
}

// The owner's window is the transient parent of this one: the window
// manager or compositor stacks this window over it, places it over it where
// it chooses the place, and minimises and restores the two together.
void Form::keepAbove(const Form* owner) {
  QWindow* parent = owner ? owner->widget()->windowHandle() : nullptr;
  if (!parent) {
    return;
  }
  // Under X11 Qt makes only a dialog window transient for its owner: an
  // ordinary window becomes a dialog, with the frame it had.
  if (widget_->windowType() == Qt::Window) {
    widget_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                            Qt::WindowCloseButtonHint);
  }
  widget_->winId();  // the platform window, made before it is shown
  widget_->windowHandle()->setTransientParent(parent);
}

// A platform that draws the frame in the program (Wayland) knows it once the
// window is shown, before its first frame is painted, and may tell of it with
// no move or resize: the window is laid out again for it before it is seen.
void Form::frameShown() {
  outerSizeMayHaveChanged();
}

void Form::unload() {
  widget_->hide();
  closed();
}

float Form::Width() const {
  return float(pixelsToTwips(placement_.outerGeometry().width()));
}

float Form::Height() const {
  return float(pixelsToTwips(placement_.outerGeometry().height()));
}

void Form::setOuterSize(float width, float height) {
  placement_.setOuterSize(QSize(twipsToPixels(width), twipsToPixels(height)));
}

void Form::prepareFirstShow() {
  // The menu bar has its height only once its menus are in.
  if (!shown_) {
    shown_ = true;
    widget_->fitToClient();
  }
}

void Form::outerSizeMayHaveChanged() {
  if (placement_.outerSizeMayHaveChanged()) {
    raiseResize();
  }
}

// Minimising and restoring raise Resize whatever size the window reports.
void Form::windowStateChanged() {
  if (placement_.stateChanged()) {
    raiseResize();
  } else {
    outerSizeMayHaveChanged();
  }
}

void Form::raiseResize() {
  if (!loaded_) {
    return;
  }
  placement_.told();
  if (onResize) {
    onResize();
  }
}

void Form::closed() {
  if (modalLoop_) {
    modalLoop_->quit();
  }
}

}  // namespace tk
